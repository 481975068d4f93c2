// The allocation gate's two policies, the heap-low probe, the line-list
// check and the measure of free heap (including a damaged heap).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "text_test_support.h"
#include "platform/platform_test_hooks.h"

namespace zu::test {
namespace {

using MemoryGuardTest = TextStoreTest;

// Leaves the budget just above what is in use, so that only small blocks
// still fit.
void leaveHeapBytes(std::size_t bytes) {
    // Budget minus untouched bytes is what is in use, so the new budget leaves exactly the given
    // number free. With a budget of 100000 and 90000 untouched, asking for 1000 sets 11000.
    heapSetBudget(heapBudget() - static_cast<std::size_t>(heapUntouchedBytes()) + bytes);
}

TEST_F(MemoryGuardTest, BlocksAreZeroFilledUpToTheSixteenBitLimit) {
    for (std::size_t size : {std::size_t{1}, std::size_t{5000}, MAX_BLOCK_SIZE}) {
        auto* block = static_cast<unsigned char*>(guardedAlloc(size, nullptr));
        ASSERT_NE(block, nullptr) << size;
        std::size_t nonZero = 0;
        for (std::size_t i = 0; i < size; ++i) nonZero += block[i] != 0;
        EXPECT_EQ(nonZero, 0u) << size;
        guardedFree(block);
    }
}

TEST_F(MemoryGuardTest, RecoverableFailureShowsTheCallersMessage) {
    // Text already on the line is what lets the blank message be seen to replace it.
    showMessage(CODE_HIGHLIGHT "something before" CODE_NORMAL);
    // 1000 lies between the sizes tried below: 4000 must fail and 100 must still fit.
    leaveHeapBytes(1000);
    EXPECT_EQ(guardedAlloc(4000, " "), nullptr);
    EXPECT_EQ(messageLine(), "");
    EXPECT_EQ(guardedAlloc(4000, CODE_HIGHLIGHT "No room for that" CODE_NORMAL), nullptr);
    EXPECT_EQ(messageLine(), "No room for that");
    EXPECT_NE(guardedAlloc(100, " "), nullptr) << "a block that fits is still given";
}

TEST_F(MemoryGuardTest, OversizedBlockFailsEvenWithRoomToSpare) {
    const HeapUse before = heapUse();
    EXPECT_EQ(guardedAlloc(MAX_BLOCK_SIZE + 1, " "), nullptr);
    EXPECT_EQ(heapUse(), before);
    try {
        // A null message selects the fatal policy. The exit arrives here as an exception, so
        // reaching the next statement means the call returned.
        guardedAlloc(MAX_BLOCK_SIZE + 1, nullptr);
        ADD_FAILURE() << "an oversized block must end the program when it may not fail";
    } catch (const ProgramExited& exited) {
        EXPECT_EQ(exited.message, "Heap memory exhuasted");
    }
}

TEST_F(MemoryGuardTest, FatalFailureEndsTheProgram) {
    leaveHeapBytes(100);
    const std::function<void()> fatalCalls[] = {
        [] { guardedAlloc(4000, nullptr); },
        [] { dupString(std::string(500, 'x').c_str()); },
    };
    // One budget serves both calls, since neither gets a block. dupString needs 501 bytes here,
    // the 500 characters and their terminator, against 100 left.
    for (const auto& call : fatalCalls) {
        try {
            call();
            ADD_FAILURE() << "the program should have ended";
        } catch (const ProgramExited& exited) {
            EXPECT_EQ(exited.code, 0);
            EXPECT_EQ(exited.message, "Heap memory exhuasted");
        }
    }
}

TEST_F(MemoryGuardTest, DupStringCopiesIntoItsOwnBlock) {
    // The space after \x01 ends the escape; a b straight after it would be read as another hex
    // digit.
    const char* source = "line\twith\x01 bytes\n";
    char* copy = dupString(source);
    EXPECT_NE(copy, source);
    EXPECT_STREQ(copy, source);
    EXPECT_TRUE(heapIsConsistent());
}

TEST_F(MemoryGuardTest, HeapLowWarningOnlyWhenTheProbeFails) {
    showMessage(CODE_HIGHLIGHT "previous" CODE_NORMAL);
    // Measured after the message is shown, so that any difference comes from the probe alone.
    const HeapUse before = heapUse();
    checkHeapLow();
    EXPECT_EQ(messageLine(), "previous");
    EXPECT_EQ(heapUse(), before) << "the probe block is given back";

    leaveHeapBytes(HEAP_LOW_THRESHOLD - 1);
    checkHeapLow();
    EXPECT_EQ(messageLine(), "Warning: heap running low -- program may abort -- save your work and exit!");
    EXPECT_NE(screenGrid.cells[bottomRow][0].attr & 0x80, 0) << "the warning blinks";
    EXPECT_EQ(heapUse().blocks, before.blocks);
}

TEST_F(MemoryGuardTest, LineListCheck) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        bool intact;
    };
    // Three lines give a lastLineNo of 2, so the count cases claim four lines, two lines or none
    // while the links stay whole. The link cases keep the count and break the chain. Leading the
    // last line back to the first makes a loop without a null, which the check must still get out
    // of.
    const Case cases[] = {
        {"untouched", [] {}, true},
        {"line count one too high", [] { ++lastLineNo; }, false},
        {"line count one too low", [] { --lastLineNo; }, false},
        {"negative line count", [] { lastLineNo = -1; }, false},
        {"null link in the middle", [] { headNode->next->next = nullptr; }, false},
        {"a line skipped", [] { headNode->next->next = headNode->next->next->next; }, false},
        {"last line leads past the tail", [] { tailNode->prev->next = headNode->next; }, false},
        {"no head sentinel", [] { headNode = nullptr; }, false},
    };
    for (const Case& c : cases) {
        // Damage is never undone, so each case starts from an emptied heap and a new list.
        heapReleaseAll();
        buildBuffer({"zero", "one", "two"});
        c.damage();
        if (c.intact)
            EXPECT_EQ(checkLineList(), nullptr) << c.name;
        else
            EXPECT_STREQ(checkLineList(), "Corrupted pointer structure - program must abort") << c.name;
    }
    // The last case left no head sentinel, so the buffer is built anew. Here lastLineNo is 0, the
    // smallest intact list.
    heapReleaseAll();
    buildBuffer({""});
    EXPECT_EQ(checkLineList(), nullptr) << "the single empty line";
}

TEST_F(MemoryGuardTest, AvailableHeapFollowsAllocations) {
    const std::int32_t start = availableHeap();
    ASSERT_GT(start, 0);
    void* block = guardedAlloc(10000, nullptr);
    const std::int32_t during = availableHeap();
    // With 50000 at the start, the value now must lie from 39001 to 40000.
    EXPECT_LE(during, start - 10000);
    EXPECT_GT(during, start - 11000) << "only a small header on top of the block";
    guardedFree(block);
    EXPECT_EQ(availableHeap(), start);
}

TEST_F(MemoryGuardTest, AvailableHeapIsClampedToThirtyTwoBits) {
    // 8 GiB is a multiple of 2 to the 32nd, so what is left of it after the bytes in use, merely
    // cut to 32 bits, would come out as a small negative number. The size_t operand keeps the
    // shift from overflowing an int.
    heapSetBudget(std::size_t{8} << 30);
    EXPECT_EQ(availableHeap(), std::numeric_limits<std::int32_t>::max());
}

// The heap keeps guard bytes behind every block, so this write past the
// 16 bytes asked for stays inside memory the heap owns.
TEST_F(MemoryGuardTest, AvailableHeapIsMinusOneWhenABlockEndIsOverwritten) {
    auto* block = static_cast<unsigned char*>(guardedAlloc(16, nullptr));
    ASSERT_GT(availableHeap(), 0);
    const unsigned char guard = block[16];
    // Flipping every bit changes the guard byte whatever its value is.
    block[16] = static_cast<unsigned char>(guard ^ 0xFF);
    EXPECT_EQ(availableHeap(), -1);
    // Putting the byte back makes the heap whole again before teardown, and shows that the damage
    // is looked for at each call and not remembered.
    block[16] = guard;
    EXPECT_GT(availableHeap(), 0);
}

}  // namespace
}  // namespace zu::test
