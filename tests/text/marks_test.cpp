// The mark table: letters in a ring, the context mark, and keeping marks in
// step when lines are deleted, joined or inserted.
#include <gtest/gtest.h>

#include "text/marks.h"

namespace zu::test {
namespace {

struct MarksTest : ::testing::Test {
    void SetUp() override { textLayerState = {}; }
};

TEST_F(MarksTest, StartsWithOnlyTheContextMarkAtTheTop) {
    EXPECT_EQ(markedLine('\''), 0);
    EXPECT_EQ(markedColumn('`'), 0);
    for (char c = 'a'; c <= 'z'; ++c) {
        EXPECT_EQ(markedLine(c), -1) << c;
        EXPECT_EQ(markedColumn(c), -1) << c;
    }
}

TEST_F(MarksTest, SettingReportsSuccessOnlyForLetters) {
    struct Case {
        char name;
        Outcome result;
        std::int16_t readLine;  // markedLine afterwards
    };
    const Case cases[] = {
        {'a', Outcome::done, 7},
        {'z', Outcome::done, 7},
        // The context mark is stored, yet m' reports failure.
        {'\'', Outcome::failed, 7},
        {'`', Outcome::failed, 7},
        {'A', Outcome::failed, -1},
        {'0', Outcome::failed, -1},
        {'\0', Outcome::failed, -1},
    };
    for (const Case& c : cases) {
        textLayerState = {};
        EXPECT_EQ(setMark(c.name, 7, 3), c.result) << int(c.name);
        EXPECT_EQ(markedLine(c.name), c.readLine) << int(c.name);
    }
    textLayerState = {};
    setMark('`', 12, 5);
    EXPECT_EQ(markedLine('\''), 12);
    EXPECT_EQ(markedColumn('\''), 5);
}

TEST_F(MarksTest, SettingALetterAgainKeepsOnlyTheNewPosition) {
    setMark('a', 3, 1);
    setMark('b', 4, 2);
    setMark('a', 9, 6);
    EXPECT_EQ(markedLine('a'), 9);
    EXPECT_EQ(markedColumn('a'), 6);
    EXPECT_EQ(markedLine('b'), 4);
    int named = 0;
    for (int slot = 0; slot < LETTER_MARK_SLOTS; ++slot) named += marks[slot].name == 'a';
    EXPECT_EQ(named, 1);
}

TEST_F(MarksTest, RepeatedSettingWalksTheRingOverTheOtherLetters) {
    for (char c = 'a'; c <= 'z'; ++c) setMark(c, static_cast<std::int16_t>(c - 'a'), 0);
    for (char c = 'a'; c <= 'z'; ++c) EXPECT_EQ(markedLine(c), c - 'a') << c;
    setMark('a', 100, 0);
    setMark('a', 101, 0);
    // The second setting took the slot after a's, which held b.
    EXPECT_EQ(markedLine('a'), 101);
    EXPECT_EQ(markedLine('b'), -1);
    for (char c = 'c'; c <= 'z'; ++c) EXPECT_EQ(markedLine(c), c - 'a') << c;
    setMark('a', 102, 0);
    EXPECT_EQ(markedLine('c'), -1);
    EXPECT_EQ(markedLine('d'), 3);
    EXPECT_EQ(lastSlot, 3);
}

TEST_F(MarksTest, DeletingLinesForgetsTheirMarksAndMovesTheOnesBelow) {
    setMark('a', 10, 4);
    setMark('b', 4, 1);
    setMark('c', 2, 0);
    setMark('\'', 5, 2);
    // Lines 3 to 5 deleted.
    dropMarksInLines(3, 3);
    shiftMarksBelow(2, -3);
    EXPECT_EQ(markedLine('a'), 7);
    EXPECT_EQ(markedColumn('a'), 4);  // columns never change
    EXPECT_EQ(markedLine('b'), -1);
    EXPECT_EQ(markedLine('c'), 2);
    // The context mark is forgotten too; its name comes back unset.
    EXPECT_EQ(markedLine('\''), -1);
    EXPECT_EQ(markedColumn('`'), -1);
    // Line 7 deleted.
    dropMarksInLines(7, 1);
    shiftMarksBelow(6, -1);
    EXPECT_EQ(markedLine('a'), -1);
    EXPECT_EQ(markedLine('c'), 2);
}

TEST_F(MarksTest, JoiningAndInsertingKeepMarksInStep) {
    setMark('a', 4, 3);
    setMark('b', 5, 0);
    setMark('c', 6, 2);
    // Line 5 joined onto line 4.
    dropMarksInLines(5, 1);
    shiftMarksBelow(4, -1);
    EXPECT_EQ(markedLine('a'), 4);
    EXPECT_EQ(markedLine('b'), -1);
    EXPECT_EQ(markedLine('c'), 5);
    // Three lines inserted below line 4: the mark on line 4 stays.
    shiftMarksBelow(4, 3);
    EXPECT_EQ(markedLine('a'), 4);
    EXPECT_EQ(markedLine('c'), 8);
    // Lines inserted above the first line move every set mark, and unset
    // marks stay unset.
    shiftMarksBelow(-1, 2);
    EXPECT_EQ(markedLine('a'), 6);
    EXPECT_EQ(markedLine('\''), 2);
    EXPECT_EQ(markedLine('b'), -1);
    EXPECT_EQ(markedLine('q'), -1);
}

TEST_F(MarksTest, TheEntryPointSelectsByOperation) {
    EXPECT_EQ(markOperation(MarkOp::set, 'm', 8, 2), 0);
    EXPECT_EQ(markOperation(MarkOp::lineOf, 'm', 0, 0), 8);
    EXPECT_EQ(markOperation(MarkOp::columnOf, 'm', 0, 0), 2);
    EXPECT_EQ(markOperation(MarkOp::shiftBelow, 0, 0, 5), 0);
    EXPECT_EQ(markOperation(MarkOp::lineOf, 'm', 0, 0), 13);
    EXPECT_EQ(markOperation(MarkOp::forgetLines, 0, 13, 1), 0);
    EXPECT_EQ(markOperation(MarkOp::lineOf, 'm', 0, 0), -1);
    // A value that names no operation (a call gone wrong) does nothing.
    EXPECT_EQ(markOperation(static_cast<MarkOp>('x'), 'm', 0, 0), -1);
}

}  // namespace
}  // namespace zu::test
