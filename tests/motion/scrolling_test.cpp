// Scrolling and paging through a whole editor on a 100-line text: ^F ^B,
// ^D ^U with their remembered amount, ^E ^Y, z, and H M L.
#include <gtest/gtest.h>

#include "console/console.h"
#include "harness/session.h"
#include "motion/motion_test_support.h"

namespace zu::test {
namespace {

const char CTRL_B[] = "\x02";
const char CTRL_D[] = "\x04";
const char CTRL_E[] = "\x05";
const char CTRL_F[] = "\x06";
const char CTRL_U[] = "\x15";
const char CTRL_Y[] = "\x19";

struct Scrolling : ::testing::Test {
    Session session{{"a.txt"}, {{"a.txt", numberedText(100)}}};

    // The 1-based number of the line shown on a screen row.
    int shownLine(int r) {
        std::string text = session.row(r);
        if (text.compare(0, 5, "line ") != 0) return -1;
        return std::stoi(text.substr(5));
    }
    // Where the cursor is (0-based line, screen row) and the window from
    // its top line (1-based) down, "~" past the end of the text.
    void expectView(int line, int row, int topLine) {
        EXPECT_EQ(session.cursorLine(), line);
        EXPECT_EQ(session.cursorScreenRow(), row);
        EXPECT_EQ(session.cursorColumn(), 0);
        for (int r = 0; r <= 23; ++r) {
            if (topLine + r <= 100) EXPECT_EQ(shownLine(r), topLine + r) << "row " << r;
            else EXPECT_EQ(session.row(r)[0], '~') << "row " << r;
        }
    }
    int bellsAfter(const std::string& keys) {
        int bells = session.bells();
        session.keys(keys);
        return session.bells() - bells;
    }
};

TEST_F(Scrolling, PageForwardKeepsTwoLinesAndPageBackwardReturns) {
    session.keys(CTRL_F);
    expectView(22, 0, 23);
    session.keys(CTRL_B);
    expectView(0, 0, 1);
    session.keys(std::string("2") + CTRL_F);
    expectView(47, 0, 48);
}

TEST_F(Scrolling, PagingStopsAtTheEndsOfTheText) {
    for (int page = 1; page <= 4; ++page) session.keys(CTRL_F);
    expectView(88, 0, 89);
    // The rest fits on the screen: the last line is the page.
    session.keys(CTRL_F);
    expectView(99, 11, 89);
    EXPECT_EQ(bellsAfter(CTRL_F), 1);
    expectView(99, 11, 89);
    // Back: the first two whole lines of the old window end at the bottom.
    session.keys(CTRL_B);
    expectView(89, 23, 67);
    session.keys("1G");
    EXPECT_EQ(bellsAfter(CTRL_B), 1);
    expectView(0, 0, 1);
}

TEST_F(Scrolling, HalfPagesKeepACountForLaterOnes) {
    session.keys(std::string("5") + CTRL_D);
    expectView(5, 0, 6);
    session.keys(CTRL_D);
    expectView(10, 0, 11);
    session.keys(std::string("40") + CTRL_D);  // at most half a screen
    expectView(22, 0, 23);
    session.keys(CTRL_U);
    expectView(10, 0, 11);
    session.keys(std::string("3") + CTRL_U);
    expectView(7, 0, 8);
    // Fewer lines above than the amount: to the first line.
    session.keys(std::string("12") + CTRL_U + "1Gz\r6G");
    session.keys(CTRL_U);
    expectView(0, 0, 1);
    EXPECT_EQ(bellsAfter(CTRL_U), 1);
}

TEST_F(Scrolling, HalfPageWithTheLastLineInViewMovesOnlyTheCursor) {
    session.keys("100Gz-78G");
    expectView(77, 1, 77);
    session.keys(CTRL_D);
    expectView(89, 13, 77);
    // Fewer lines below than the amount: to the last line.
    session.keys(CTRL_D);
    expectView(99, 23, 77);
    EXPECT_EQ(bellsAfter(CTRL_D), 1);
    session.keys("51Gz\r");
    session.keys(CTRL_U);
    expectView(38, 0, 39);
}

TEST_F(Scrolling, WindowLinesKeepTheCursorLineWhileItStaysInView) {
    session.keys("6G");
    session.keys(CTRL_E);
    expectView(5, 4, 2);
    session.keys(std::string("3") + CTRL_E);
    expectView(5, 1, 5);
    // The cursor line leaves the window: the cursor goes to its new top.
    session.keys(std::string("2") + CTRL_E);
    expectView(6, 0, 7);
    session.keys(CTRL_Y);
    expectView(6, 1, 6);
    // The old cursor line falls off the bottom: the cursor goes to the
    // last whole line.
    session.keys("30G");
    expectView(29, 23, 7);
    session.keys(CTRL_Y);
    expectView(28, 23, 6);
}

TEST_F(Scrolling, WindowLinesFailPastEitherEndAndScrollNothing) {
    EXPECT_EQ(bellsAfter(CTRL_Y), 1);
    expectView(0, 0, 1);
    session.keys("100Gz-90G");
    EXPECT_EQ(bellsAfter(CTRL_E), 1);
    expectView(89, 13, 77);
    // A failure leaves the amount of ^D alone.
    session.keys("1G");
    session.keys(CTRL_D);
    expectView(12, 0, 13);
}

TEST_F(Scrolling, ZPutsTheLineAtTheTopMiddleOrBottom) {
    struct Case {
        const char* keys;
        int line;
        int row;
        int top;
        int bells;
    };
    const Case cases[] = {
        {"30z.", 29, 11, 19, 0},
        {"10z.", 9, 9, 1, 0},   // as far as the lines above fill the rows
        {"51G3lz-", 50, 23, 28, 0},
        {"51G3lz\r", 50, 0, 51, 0},
        {"20z+", 19, 0, 20, 0},
        {"3z-", 2, 2, 1, 0},
        // Refused: the cursor is left in column 0 of its line.
        {"51G3lzx", 50, 11, 40, 1},
        {"51G3l200z\r", 50, 11, 40, 1},
    };
    for (const Case& c : cases) {
        session.keys("1Gz\r");
        EXPECT_EQ(bellsAfter(c.keys), c.bells) << c.keys;
        EXPECT_EQ(session.cursorLine(), c.line) << c.keys;
        EXPECT_EQ(session.cursorScreenRow(), c.row) << c.keys;
        EXPECT_EQ(session.cursorColumn(), 0) << c.keys;
        EXPECT_EQ(shownLine(0), c.top) << c.keys;
    }
}

TEST_F(Scrolling, CursorToTheTopMiddleAndBottomOfTheWindow) {
    session.keys("11Gz\r20G");
    session.keys("H");
    expectView(10, 0, 11);
    session.keys("L");
    expectView(33, 23, 11);
    session.keys("M");
    expectView(22, 12, 11);
    // From above the middle row as from below it.
    session.keys("5G");
    expectView(4, 0, 5);
    session.keys("M");
    expectView(16, 12, 5);
    session.keys("LM");
    expectView(16, 12, 5);
}

TEST(ScrollingShortText, MiddleOfAShortTextLeavesTheCursor) {
    Session session({"a.txt"}, {{"a.txt", numberedText(5)}});
    int bells = session.bells();
    session.keys("2GM");
    EXPECT_EQ(session.cursorLine(), 1);
    session.keys("L");
    EXPECT_EQ(session.cursorLine(), 4);
    session.keys("H");
    EXPECT_EQ(session.cursorLine(), 0);
    EXPECT_EQ(session.bells(), bells);
    // A page forward on a text that fits is the last line.
    session.keys("\x06");
    EXPECT_EQ(session.cursorLine(), 4);
}

// Lines of two rows each: the page is counted in rows, not lines.
TEST(ScrollingWrappedLines, PagesAreCountedInRows) {
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i) lines.push_back(std::to_string(i) + ":" + std::string(98, 'w'));
    Session session({"a.txt"}, {{"a.txt", joinedLines(lines)}});
    session.keys("\x06");
    EXPECT_EQ(session.cursorLine(), 10);
    EXPECT_EQ(session.row(0).substr(0, 3), "10:");
    session.keys("L");
    EXPECT_EQ(session.cursorLine(), 21);
    EXPECT_EQ(session.cursorScreenRow(), 22);
    // Twelve lines on from the last whole line: 24 rows scrolled.
    session.keys("12\x04");
    EXPECT_EQ(session.cursorLine(), 33);
    EXPECT_EQ(session.cursorScreenRow(), 22);
    EXPECT_EQ(session.row(0).substr(0, 3), "22:");
}

}  // namespace
}  // namespace zu::test
