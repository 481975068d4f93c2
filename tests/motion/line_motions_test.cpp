// Line and column motions through a whole editor: counts, failures that
// leave the cursor alone, the remembered column, and the walk to a line.
#include <gtest/gtest.h>

#include "harness/session.h"
#include "harness/test_buffer.h"
#include "motion/line_motions.h"
#include "motion_test_support.h"
#include "platform/heap.h"
#include "console/console.h"
#include "screen/window.h"
#include "options/option_values.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

struct Case {
    const char* setup;  // keys that place the cursor first
    const char* keys;
    int line;
    int col;
    bool bell;
};

void runCases(Session& session, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        if (*c.setup) session.keys(c.setup);
        int bells = session.bells();
        session.keys(c.keys);
        EXPECT_EQ(session.cursorLine(), c.line) << c.setup << " then " << c.keys;
        EXPECT_EQ(session.cursorColumn(), c.col) << c.setup << " then " << c.keys;
        EXPECT_EQ(session.bells(), bells + (c.bell ? 1 : 0)) << c.setup << " then " << c.keys;
    }
}

TEST(LineMotions, CharacterMotionsMoveTheWholeCountOrNotAtAll) {
    Session session({"a.txt"}, {{"a.txt", textOf({"abcdefgh", "", "xy"})}});
    runCases(session, {
        // The last index is 7: a count reaching exactly it moves, one more fails.
        {"1G2l", "5l", 0, 7, false},
        {"1G2l", "6l", 0, 2, true},
        {"1G2l", " ", 0, 3, false},
        {"1G5l", "5h", 0, 0, false},
        {"1G5l", "6h", 0, 5, true},
        {"1G5l", "\b", 0, 4, false},
        {"1G5l", "\x7f", 0, 4, false},
        {"1G", "h", 0, 0, true},
        // An empty line has nothing to move onto, either way.
        {"2G", "l", 1, 0, true},
        {"2G", "h", 1, 0, true},
        {"3G", "$", 2, 1, false},
        {"1G", "3$", 0, 7, false},
        {"1G4l", "0", 0, 0, false},
    });
}

TEST(LineMotions, LineMotionsAndGoto) {
    Session session({"a.txt"}, {{"a.txt", numberedText(30)}});
    runCases(session, {
        {"1G", "10j", 10, 0, false},
        {"1G", "29j", 29, 0, false},
        {"1G", "30j", 0, 0, true},
        {"11G", "10k", 0, 0, false},
        {"11G", "11k", 10, 0, true},
        {"1G", "G", 29, 0, false},
        {"", "1G", 0, 0, false},
        {"", "17G", 16, 0, false},
        {"5G", "31G", 4, 0, true},
        {"5G3l", "j", 5, 3, false},
    });
}

TEST(LineMotions, GotoWithoutCountOnAOneLineTextStaysAndSucceeds) {
    Session session({"a.txt"}, {{"a.txt", "only\n"}});
    int bells = session.bells();
    session.keys("G");
    EXPECT_EQ(session.cursorLine(), 0);
    EXPECT_EQ(session.bells(), bells);
}

TEST(LineMotions, ReturnPlusAndMinusGoToTheFirstWord) {
    Session session({"a.txt"}, {{"a.txt", textOf({"top", "   indented", "\t\tx y", "    ", "end"})}});
    runCases(session, {
        {"1G", "\r", 1, 3, false},
        {"1G", "2+", 2, 2, false},
        {"1G", "3\r", 3, 0, false},  // a line of blanks: column 0
        {"5G", "-", 3, 0, false},
        {"5G2l", "4-", 0, 0, false},
        // A failing line move makes no ^ step: the column stays.
        {"5G2l", "\r", 4, 2, true},
        {"1G2l", "-", 0, 2, true},
        {"3G3l", "^", 2, 2, false},
        {"1G2l", "^", 0, 0, false},
    });
}

TEST(LineMotions, VerticalMovesKeepTheRememberedColumn) {
    const std::string longLine = "0123456789abcdefghij";
    Session session({"a.txt"}, {{"a.txt", textOf({longLine, "abc", longLine, "", longLine, "\tx", "ab\tx"})}});
    // After l the remembered column is the new one: the short line lands on
    // its last character, the long line below on column 10 again.
    session.keys("1G10lj");
    EXPECT_EQ(session.cursorColumn(), 2);
    session.keys("j");
    EXPECT_EQ(session.cursorColumn(), 10);
    // An empty line in between does not forget it either.
    session.keys("jj");
    EXPECT_EQ(session.cursorLine(), 4);
    EXPECT_EQ(session.cursorColumn(), 10);
    // A horizontal move on the short line replaces it.
    session.keys("2Gl3j");
    EXPECT_EQ(session.cursorLine(), 4);
    EXPECT_EQ(session.cursorColumn(), 1);

    // $ sticks to the ends of lines, short or long.
    session.keys("1G$j");
    EXPECT_EQ(session.cursorColumn(), 2);
    session.keys("j");
    EXPECT_EQ(session.cursorColumn(), 19);
    EXPECT_EQ(wantedColumn, END_OF_LINE_COLUMN);
}

TEST(LineMotions, RememberedColumnUnderATabLandsOnTheTab) {
    Session session({"a.txt"}, {{"a.txt", textOf({"0123456789", "\tx", "ab\tx", "0123456789"})}});
    // Column 5 lies under the tab (cells 0 to 7); the cursor stands on its
    // last cell.
    session.keys("1G5lj");
    EXPECT_EQ(session.cursorColumn(), 0);
    EXPECT_EQ(session.cursorScreenCol(), 7);
    session.keys("j");
    EXPECT_EQ(session.cursorColumn(), 2);
    EXPECT_EQ(session.cursorScreenCol(), 7);
    session.keys("j");
    EXPECT_EQ(session.cursorColumn(), 5);
    // Column 8 is the x after the tab.
    session.keys("1G8lj");
    EXPECT_EQ(session.cursorColumn(), 1);
}

TEST(LineMotions, BarGoesToAScreenColumnOfTheLine) {
    Session session({"a.txt"}, {{"a.txt", textOf({"a\tbcdef", "short", "x"})}});
    runCases(session, {
        {"1G", "|", 0, 0, false},
        {"1G", "5|", 0, 1, false},  // inside the tab's cells
        {"1G", "8|", 0, 1, false},
        {"1G", "9|", 0, 2, false},
        {"2G", "200|", 1, 4, false},
        {"2G", "40000|", 1, 0, true},
        {"2G", "32767|", 1, 4, false},
    });
    // The margin of line numbers does not count.
    numberMargin = 8;
    session.keys("2G3|");
    EXPECT_EQ(session.cursorColumn(), 2);
    session.keys("1|");
    EXPECT_EQ(session.cursorColumn(), 0);
    session.keys("32767|");
    EXPECT_EQ(session.cursorColumn(), 4);
}

TEST(LineMotions, CursorKeysReachTheirMotionsThroughTheDefaultMaps) {
    Session session({"a.txt"}, {{"a.txt", numberedText(40)}});
    struct KeyCase {
        std::string keys;
        int line;
        int col;
    };
    const KeyCase cases[] = {
        {KEY_DOWN + KEY_DOWN, 2, 0},
        {KEY_RIGHT + KEY_RIGHT + KEY_RIGHT, 2, 3},
        {KEY_LEFT, 2, 2},
        {KEY_UP, 1, 2},
        {KEY_END, 39, 0},
        {KEY_HOME, 0, 0},
    };
    for (const KeyCase& c : cases) {
        session.keys(c.keys);
        EXPECT_EQ(session.cursorLine(), c.line);
        EXPECT_EQ(session.cursorColumn(), c.col);
    }
}

// The walk starts from the nearest known line; whatever it starts from it
// must reach the same node as a walk from the top.
TEST(LineMotions, NodeAtLineFindsEveryLineFromAnyCursor) {
    heapReleaseAll();
    heapSetBudget(DEFAULT_HEAP_BUDGET);
    textLayerState = {};
    std::vector<std::string> lines;
    for (int i = 0; i < 101; ++i) lines.push_back("l" + std::to_string(i));
    buildTestBuffer(lines);
    for (int cursor : {0, 1, 33, 50, 51, 67, 99, 100}) {
        curLine = walkNodes(headNode->next, static_cast<std::int16_t>(cursor));
        curLineNo = static_cast<std::int16_t>(cursor);
        for (int n = 0; n <= 100; ++n)
            ASSERT_EQ(nodeAtLine(static_cast<std::int16_t>(n)), walkNodes(headNode->next, static_cast<std::int16_t>(n)))
                << "line " << n << " from " << cursor;
        EXPECT_EQ(nodeAtLine(-1), nullptr);
        EXPECT_EQ(nodeAtLine(101), nullptr);
    }
    lastLineNo = -1;
    EXPECT_EQ(nodeAtLine(0), nullptr);
    heapReleaseAll();
    textLayerState = {};
}

}  // namespace
}  // namespace zu::test
