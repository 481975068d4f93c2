// The limits the editing commands meet: a small heap (the heap-low
// warning, the put that cannot copy, the fatal end) and the largest number
// of lines that 16-bit line numbers can count.
#include <gtest/gtest.h>

#include "edit_test_support.h"
#include "platform/heap.h"
#include "platform/platform_test_hooks.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

const std::string ESC_KEY(1, ESC);
const char* const HEAP_LOW =
    "Warning: heap running low -- program may abort -- save your work and exit!";
const char* const HEAP_NOTICE = "Not enough heap available -- Hit Return to continue --";

// The bytes a session on lines takes once it waits for its first command.
std::size_t startupBytes(const Lines& lines) {
    EditSession probe(lines);
    return heapBudget() - static_cast<std::size_t>(heapUntouchedBytes());
}

TEST(SmallHeap, WarningThenRefusedPutsThenTheEnd) {
    const Lines lines{std::string(400, 'a'), "b"};
    std::size_t used = startupBytes(lines);
    EditSession e(lines, {{"ZUHEAP", std::to_string(used + 8000)}});
    Session& s = e.session;
    EXPECT_EQ(s.messageLine().find("Warning"), std::string::npos);
    // Each put copies the 400-character line (the yank only refers to it).
    s.keys("yy");
    int puts = 0;
    while (s.messageLine() != HEAP_LOW && puts < 20) {
        s.keys("p");
        ++puts;
    }
    ASSERT_EQ(s.messageLine(), HEAP_LOW);
    EXPECT_GE(puts, 2);
    // Motions do not look at the heap (r with Escape clears the line).
    s.keys("r" + ESC_KEY);
    s.keys("j");
    EXPECT_EQ(s.messageLine(), "");
    // Once a copy no longer fits the put is refused and nothing changes.
    int lineCount = s.lineCount();
    while (s.messageLine() != HEAP_NOTICE && s.lineCount() < lineCount + 20) {
        lineCount = s.lineCount();
        s.keys("p");
    }
    ASSERT_EQ(s.messageLine(), HEAP_NOTICE);
    EXPECT_EQ(e.bellsAfter("\r"), 1);
    EXPECT_EQ(s.lineCount(), lineCount);
    EXPECT_EQ(checkLineList(), nullptr);
    EXPECT_TRUE(heapIsConsistent());
    // Typing needs lines that cannot be refused: the program ends.
    std::string typing = "o";
    for (int i = 0; i < 40; ++i) typing += std::string(100, 'c') + "\r";
    s.keys(typing);
    EXPECT_TRUE(s.exited());
    EXPECT_EQ(s.exitMessage(), "Heap memory exhuasted");
}

// 32000 lines is the most a file gives; 767 more reach the limit.
struct FullBuffer : ::testing::Test {
    EditSession e{Lines(32000, "x")};
    Session& s = e.session;
    void SetUp() override {
        s.keys("767yyGp");
        ASSERT_EQ(s.lineCount(), 32767);
    }
    void expectRefused(const std::string& keys, int bells) {
        EXPECT_EQ(e.bellsAfter(keys), bells) << keys;
        EXPECT_EQ(s.lineCount(), 32767) << keys;
        EXPECT_EQ(lastLineNo, 32766) << keys;
        EXPECT_EQ(checkLineList(), nullptr) << keys;
    }
};

TEST_F(FullBuffer, PutsAndOpenedLinesAreRefused) {
    expectRefused("yyp", 1);
    EXPECT_EQ(s.messageLine(), "File too big");
    expectRefused("P", 1);
    expectRefused("o", 1);
    expectRefused("O", 1);
    // Characters of two lines would split a line into two.
    s.keys("1G");
    setRegister(unnamedRegister, copyChain(headNode->next, 2, 0, 0), 2, RegisterState::owned, TextShape::characters);
    expectRefused("p", 1);
    // Characters within a line still go in.
    s.keys("ylp");
    EXPECT_EQ(s.line(0), "xx");
}

TEST_F(FullBuffer, ALineBreakEndsTheInputRun) {
    s.keys("1Gi" "ab\rcd" + ESC_KEY);
    EXPECT_EQ(s.row(23).substr(0, 12), "File too big");
    EXPECT_EQ(s.messageLine(), "Press return to continue");
    s.keys("\r");
    EXPECT_EQ(s.line(0), "abx");
    EXPECT_EQ(s.lineCount(), 32767);
    s.keys("u");
    EXPECT_EQ(s.line(0), "x");
}

TEST_F(FullBuffer, DeletesAndTheirUndoStayWithinTheLimit) {
    // Deleted lines go back where they were.
    s.keys("1G10dd");
    EXPECT_EQ(s.lineCount(), 32757);
    s.keys("u");
    EXPECT_EQ(s.lineCount(), 32767);
    s.keys("u");
    EXPECT_EQ(s.lineCount(), 32757);
    s.keys("u");
    // A whole buffer would come back below an empty line: one line too
    // many, so the undo is refused and the lines stay in the register.
    s.keys("1GdG");
    EXPECT_EQ(s.lineCount(), 1);
    EXPECT_EQ(e.bellsAfter("u"), 1);
    EXPECT_EQ(s.messageLine(), "File too big");
    EXPECT_EQ(s.lineCount(), 1);
    EXPECT_EQ(unnamedRegister->lineCount, 32767);
}

}  // namespace
}  // namespace zu::test
