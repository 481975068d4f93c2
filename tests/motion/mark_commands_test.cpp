// The m, ' and backquote commands, and the context mark that far jumps
// leave behind.
#include <gtest/gtest.h>

#include "harness/session.h"
#include "text/marks.h"
#include "motion_test_support.h"

namespace zu::test {
namespace {

struct MarkCommands : ::testing::Test {
    Session session{{"a.txt"}, {{"a.txt", textOf({"zero", "one", "two wide line", "three", "four"})}}};

    void expectCursor(int line, int col) {
        EXPECT_EQ(session.cursorLine(), line);
        EXPECT_EQ(session.cursorColumn(), col);
    }
};

TEST_F(MarkCommands, QuoteReturnsToTheLineAndBackquoteToTheColumn) {
    session.keys("3G6lma");
    session.keys("G");
    session.keys("'a");
    expectCursor(2, 0);
    session.keys("G`a");
    expectCursor(2, 6);
    // Setting a again moves it; only the newer position is kept.
    session.keys("5G2lma1G'a");
    expectCursor(4, 0);
    session.keys("1G`a");
    expectCursor(4, 2);
}

TEST_F(MarkCommands, UnusableMarksFailAndLeaveTheCursor) {
    session.keys("2G2l");
    for (const char* keys : {"'b", "`b", "'A", "`1", "mA", "m1"}) {
        int bells = session.bells();
        session.keys(keys);
        EXPECT_EQ(session.bells(), bells + 1) << keys;
        expectCursor(1, 2);
    }
    // A mark left beyond the last line (marks outlive the file they were
    // set in) is refused.
    setMark('c', 40, 0);
    int bells = session.bells();
    session.keys("'c`c");
    EXPECT_EQ(session.bells(), bells + 2);
    expectCursor(1, 2);
}

TEST_F(MarkCommands, BackquoteToAColumnTheLineNoLongerHasStaysInColumnZero) {
    setMark('d', 1, 9);
    int bells = session.bells();
    session.keys("`d");
    expectCursor(1, 0);
    EXPECT_EQ(session.bells(), bells);
}

TEST_F(MarkCommands, MarkingTheContextMarkFailsYetStoresIt) {
    session.keys("3G4l");
    int bells = session.bells();
    session.keys("m'");
    EXPECT_EQ(session.bells(), bells + 1);
    session.keys("5G`'");
    expectCursor(2, 4);
    session.keys("1G4lm`5G''");
    expectCursor(0, 0);
}

TEST(ContextMark, FarJumpsAreRememberedAndNearMovesAreNot) {
    Session session({"a.txt"}, {{"a.txt", numberedText(100)}});
    // No far jump yet: the context mark is the top of the text.
    session.keys("3j''");
    EXPECT_EQ(session.cursorLine(), 0);

    session.keys("3G2l");
    session.keys("43G");  // 40 lines on: the window is repainted
    EXPECT_EQ(session.row(11).substr(0, 8), "line 43 ");
    session.keys("''");
    EXPECT_EQ(session.cursorLine(), 2);
    EXPECT_EQ(session.cursorColumn(), 0);
    // The jump back was far too, so '' toggles between the two.
    session.keys("``");
    EXPECT_EQ(session.cursorLine(), 42);
    // Moves that stay in the window or scroll it leave the mark alone.
    session.keys("3j5k''");
    EXPECT_EQ(session.cursorLine(), 2);
    session.keys("3G4l");
    session.keys("90G");
    session.keys("``");
    EXPECT_EQ(session.cursorLine(), 2);
    EXPECT_EQ(session.cursorColumn(), 4);
}

}  // namespace
}  // namespace zu::test
