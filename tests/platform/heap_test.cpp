// The editor's heap: zero-filled blocks under a budget, the block list walk
// and the damage check.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/heap.h"
#include "platform/platform_test_hooks.h"

namespace zu {
namespace {

struct HeapTest : ::testing::Test {
    void SetUp() override {
        heapReleaseAll();
        heapSetBudget(DEFAULT_HEAP_BUDGET);
    }
    void TearDown() override {
        heapReleaseAll();
        heapSetBudget(DEFAULT_HEAP_BUDGET);
    }
};

std::size_t blocksOnList() {
    std::size_t count = 0;
    heapWalk([](const HeapBlockInfo&, void* context) { ++*static_cast<std::size_t*>(context); }, &count);
    return count;
}

TEST_F(HeapTest, BlocksAreZeroFilledAndCounted) {
    auto* block = static_cast<unsigned char*>(heapAllocate(1000));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(block[i], 0) << i;
    std::int64_t left = heapUntouchedBytes();
    EXPECT_LT(left, static_cast<std::int64_t>(DEFAULT_HEAP_BUDGET) - 1000);
    heapFree(block);
    EXPECT_EQ(heapUntouchedBytes(), static_cast<std::int64_t>(DEFAULT_HEAP_BUDGET));
    EXPECT_EQ(blocksOnList(), 0u);
}

TEST_F(HeapTest, BudgetRunsOutAndFreeingGivesItBack) {
    heapSetBudget(10000);
    std::vector<void*> blocks;
    while (void* block = heapAllocate(1000)) blocks.push_back(block);
    EXPECT_GE(blocks.size(), 5u);
    EXPECT_LT(blocks.size(), 10u);
    EXPECT_EQ(heapAllocate(1000), nullptr);
    heapFree(blocks.back());
    blocks.pop_back();
    EXPECT_NE(heapAllocate(1000), nullptr);
    EXPECT_TRUE(heapIsConsistent());
}

// A block that takes exactly what is left of the budget is given; only the
// next byte is refused. Small and large blocks both, as the first block and
// after others.
TEST_F(HeapTest, ABudgetIsFilledToTheByte) {
    const std::size_t sizes[] = {0, 24, 1000, 1025, 5000};
    for (std::size_t before : {std::size_t{0}, std::size_t{40}, std::size_t{3000}}) {
        for (std::size_t size : sizes) {
            SCOPED_TRACE(std::to_string(before) + " bytes, then " + std::to_string(size));
            heapReleaseAll();
            const std::size_t taken = before ? heapBlockCost(before) : 0;
            heapSetBudget(taken + heapBlockCost(size));
            void* first = before ? heapAllocate(before) : nullptr;
            ASSERT_EQ(first != nullptr, before != 0);
            void* block = heapAllocate(size);
            ASSERT_NE(block, nullptr) << "refused although the budget holds it exactly";
            EXPECT_EQ(heapUntouchedBytes(), 0);
            EXPECT_EQ(heapAllocate(0), nullptr);
            heapFree(block);
            // One byte short, and the same block is refused.
            heapSetBudget(taken + heapBlockCost(size) - 1);
            EXPECT_EQ(heapAllocate(size), nullptr);
            EXPECT_TRUE(heapIsConsistent());
            heapFree(first);
        }
    }
}

TEST_F(HeapTest, DamageIsDetected) {
    auto* block = static_cast<unsigned char*>(heapAllocate(16));
    void* neighbour = heapAllocate(16);
    ASSERT_TRUE(heapIsConsistent());
    // One byte past the end lands in the block's guard (ours, not foreign
    // memory), which the check must notice.
    unsigned char saved = block[16];
    block[16] = 0;
    EXPECT_FALSE(heapIsConsistent());
    block[16] = saved;
    EXPECT_TRUE(heapIsConsistent());
    // A header overwritten from the block before it.
    unsigned char* header = static_cast<unsigned char*>(neighbour) - 4;
    saved = *header;
    *header ^= 0xFF;
    EXPECT_FALSE(heapIsConsistent());
    *header = saved;
    EXPECT_TRUE(heapIsConsistent());
}

TEST_F(HeapTest, BudgetFromText) {
    struct Case {
        const char* text;
        std::size_t budget;
    };
    const Case cases[] = {
        {"100000", 100000},
        {"64K", 64 * 1024},
        {"64k", 64 * 1024},
        {"2M", 2 * 1024 * 1024},
        {"0", 0},
        {nullptr, DEFAULT_HEAP_BUDGET},
        {"", DEFAULT_HEAP_BUDGET},
        {"lots", DEFAULT_HEAP_BUDGET},
        {"12Q", DEFAULT_HEAP_BUDGET},
        {"-5", DEFAULT_HEAP_BUDGET},
        {"99999999999999999999M", std::size_t{1} << 40},
    };
    for (const Case& c : cases) EXPECT_EQ(heapBudgetFromText(c.text), c.budget) << (c.text ? c.text : "null");
}

TEST_F(HeapTest, HugeRequestsFailCleanly) {
    EXPECT_EQ(heapAllocate(static_cast<std::size_t>(-1)), nullptr);
    EXPECT_TRUE(heapIsConsistent());
}

// Small blocks share chunks and large ones stand alone; both kinds must be
// zero-filled, checked, walked and given back, whatever order they go in.
TEST_F(HeapTest, MixedSizesFreedInAnyOrderLeaveTheHeapWhole) {
    const std::size_t sizes[] = {0, 1, 7, 8, 9, 24, 100, 1000, 1023, 1024, 1025, 5000, 65535};
    std::vector<unsigned char*> blocks;
    for (int round = 0; round < 3; ++round)
        for (std::size_t size : sizes) {
            auto* block = static_cast<unsigned char*>(heapAllocate(size));
            ASSERT_NE(block, nullptr) << size;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % HEAP_BLOCK_ALIGN, 0u) << size;
            for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(block[i], 0) << size << " at " << i;
            std::memset(block, 0x5A, size);
            blocks.push_back(block);
        }
    EXPECT_TRUE(heapIsConsistent());
    EXPECT_EQ(blocksOnList(), blocks.size());
    // Every other block first, then the rest from the end.
    for (std::size_t i = 0; i < blocks.size(); i += 2) heapFree(blocks[i]);
    EXPECT_TRUE(heapIsConsistent());
    // Freed slots are given out again zero-filled.
    for (std::size_t size : sizes) {
        auto* block = static_cast<unsigned char*>(heapAllocate(size));
        ASSERT_NE(block, nullptr);
        for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(block[i], 0) << size << " at " << i;
        heapFree(block);
    }
    for (std::size_t i = blocks.size(); i-- > 0;)
        if (i % 2) heapFree(blocks[i]);
    EXPECT_TRUE(heapIsConsistent());
    EXPECT_EQ(blocksOnList(), 0u);
    EXPECT_EQ(heapUntouchedBytes(), static_cast<std::int64_t>(DEFAULT_HEAP_BUDGET));
}

TEST_F(HeapTest, EachBlockCostsWhatTheBudgetSays) {
    const std::size_t sizes[] = {0, 5, 24, 100, 1024, 1025, 5000};
    for (std::size_t size : sizes) {
        const std::int64_t before = heapUntouchedBytes();
        void* block = heapAllocate(size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(before - heapUntouchedBytes(), static_cast<std::int64_t>(heapBlockCost(size))) << size;
        EXPECT_GT(heapBlockCost(size), size);
        heapFree(block);
        EXPECT_EQ(heapUntouchedBytes(), before) << size;
    }
}

TEST_F(HeapTest, DamageToASmallBlocksTagOrGuardIsDetected) {
    struct Case {
        std::size_t size;
        std::ptrdiff_t offset;  // from the block's start
    };
    // The tag just before the block, the first guard byte, and the last
    // byte of the rounded-up slot.
    const Case cases[] = {{16, -1}, {16, -4}, {16, 16}, {13, 13}, {13, 19}, {3000, -1}, {3000, -4}, {3000, 3000}};
    for (const Case& c : cases) {
        auto* block = static_cast<unsigned char*>(heapAllocate(c.size));
        void* after = heapAllocate(c.size);
        ASSERT_TRUE(heapIsConsistent());
        unsigned char& byte = block[c.offset];
        const unsigned char saved = byte;
        byte ^= 0xFF;
        EXPECT_FALSE(heapIsConsistent()) << c.size << " at " << c.offset;
        byte = saved;
        EXPECT_TRUE(heapIsConsistent());
        heapFree(after);
        heapFree(block);
    }
}

// Readying large pages for a file's lines costs the budget nothing, and the
// blocks carved from them are walked, checked and given back like any.
TEST_F(HeapTest, BlocksAfterAnExpectedReadAreOrdinaryBlocks) {
    void* before = heapAllocate(40);
    const std::int64_t left = heapUntouchedBytes();
    heapExpectSmallBlocks(5u * 1024 * 1024);
    EXPECT_EQ(heapUntouchedBytes(), left);
    std::vector<unsigned char*> blocks;
    // More than the expected pages hold, so that the carving runs on into
    // ordinary chunks after them.
    for (std::size_t i = 0; i < 80000; ++i) {
        const std::size_t size = 20 + i % 120;
        auto* block = static_cast<unsigned char*>(heapAllocate(size));
        ASSERT_NE(block, nullptr) << i;
        EXPECT_EQ(block[size - 1], 0) << i;
        std::memset(block, 'x', size);
        blocks.push_back(block);
    }
    EXPECT_TRUE(heapIsConsistent());
    EXPECT_EQ(blocksOnList(), blocks.size() + 1);
    for (unsigned char* block : blocks) heapFree(block);
    heapFree(before);
    EXPECT_TRUE(heapIsConsistent());
    EXPECT_EQ(heapUntouchedBytes(), static_cast<std::int64_t>(DEFAULT_HEAP_BUDGET));
}

// What the free slots can give out is not carved, so it asks for no new
// pages: a large page that the blocks then never reach would be memory
// taken for nothing (an undo copy of the whole buffer, taken again and
// again, gets the slots of the one before).
TEST_F(HeapTest, FreeSlotsAreCountedBeforeLargePagesAreReadied) {
    heapFree(heapAllocate(10));
    if (heapChunkBytes() == 0) GTEST_SKIP() << "every block is a large one in this build";
    std::vector<void*> blocks;
    for (int i = 0; i < 40000; ++i) blocks.push_back(heapAllocate(100));
    for (void* block : blocks) heapFree(block);
    const std::size_t mapped = heapChunkBytes();
    heapExpectSmallBlocks(3u * 1024 * 1024);
    EXPECT_EQ(heapChunkBytes(), mapped) << "the free slots hold more than is expected";
    heapExpectSmallBlocks(9u * 1024 * 1024);
    EXPECT_GT(heapChunkBytes(), mapped) << "more is expected than the free slots and the chunk hold";
    EXPECT_TRUE(heapIsConsistent());
}

// Nor is more readied than the budget lets the blocks take: a read that
// runs out of heap stops there.
TEST_F(HeapTest, NoLargePagesBeyondTheBudget) {
    heapFree(heapAllocate(10));
    if (heapChunkBytes() == 0) GTEST_SKIP() << "every block is a large one in this build";
    const std::size_t mapped = heapChunkBytes();
    heapSetBudget(1024 * 1024);
    heapExpectSmallBlocks(9u * 1024 * 1024);
    EXPECT_EQ(heapChunkBytes(), mapped);
}

TEST_F(HeapTest, APointerNoBlockCanStartAtIsLeftAlone) {
    auto* block = static_cast<unsigned char*>(heapAllocate(40));
    ASSERT_NE(block, nullptr);
    const std::int64_t left = heapUntouchedBytes();
    heapFree(block + INNER_TEXT_OFFSET);
    EXPECT_EQ(heapUntouchedBytes(), left);
    EXPECT_EQ(blocksOnList(), 1u);
    EXPECT_TRUE(heapIsConsistent());
    heapFree(block);
    EXPECT_EQ(blocksOnList(), 0u);
}

}  // namespace
}  // namespace zu
