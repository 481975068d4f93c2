// The screen is the terminal: the editor takes the terminal's size at start
// and after every change, paints at once at the new size, and never lets a
// message scroll the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "harness/session.h"

namespace zu::test {
namespace {

// Sixty numbered lines with a long one (line 5) that wraps on every screen.
std::string numberedText() {
    std::string text;
    for (int n = 1; n <= 60; ++n) {
        if (n == 5)
            text += std::string(150, 'x') + "\n";
        else
            text += "line " + std::to_string(n) + "\n";
    }
    return text;
}

SessionSetup setupAt(int cols, int rows, std::vector<std::string> args = {"a.txt"}) {
    SessionSetup setup;
    setup.args = std::move(args);
    setup.files = {{"a.txt", numberedText()}};
    setup.screenCols = cols;
    setup.screenRows = rows;
    return setup;
}

std::vector<std::string> textRows(const Session& s) {
    std::vector<std::string> rows;
    for (int r = 0; r <= lastTextRow; ++r) rows.push_back(s.rowText(r));
    return rows;
}

// The text rows as they are, against what ^L paints over them; the
// cursor's place must not move either.
void expectAsRedrawn(Session& s, const std::string& where) {
    SCOPED_TRACE(where);
    std::vector<std::string> before = textRows(s);
    int row = s.cursorScreenRow(), col = s.cursorScreenCol();
    s.keys("\x0c");
    EXPECT_EQ(before, textRows(s));
    EXPECT_EQ(row, s.cursorScreenRow());
    EXPECT_EQ(col, s.cursorScreenCol());
}

struct Size {
    int cols;
    int rows;
};

TEST(ScreenSize, EachTerminalSizeIsTheScreen) {
    for (Size size : {Size{80, 24}, Size{100, 30}, Size{132, 43}, Size{40, 10}, Size{40, 6}}) {
        SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.rows));
        Session s(setupAt(size.cols, size.rows));
        EXPECT_EQ(screenWidth, size.cols);
        EXPECT_EQ(screenLines, size.rows);
        EXPECT_EQ(bottomRow, size.rows - 1);
        EXPECT_EQ(lastTextRow, size.rows - 2);
        EXPECT_EQ(scrollAmount, size.rows / 2);
        EXPECT_EQ(s.row(0).substr(0, 6), "line 1");
        EXPECT_EQ(s.messageLine().substr(0, 7), "\"a.txt\"");
        // The long line wraps at the terminal's width.
        if (size.rows > 6) {
            std::string wrapped;
            for (int r = 4; wrapped.size() < 150 && r <= lastTextRow; ++r) {
                EXPECT_EQ(s.rowText(r).size(), std::min<std::size_t>(static_cast<std::size_t>(size.cols), 150 - wrapped.size()));
                wrapped += s.rowText(r);
            }
            EXPECT_EQ(wrapped, std::string(150, 'x'));
        }
        s.keys("G");
        EXPECT_EQ(s.rowText(s.cursorScreenRow()), "line 60");
        expectAsRedrawn(s, "after G");
        s.keys(":se all\r");
        bool shown = false;
        for (int r = 0; r < size.rows; ++r) shown = shown || s.row(r).rfind("lines=" + std::to_string(size.rows), 0) == 0;
        EXPECT_TRUE(shown);
        EXPECT_EQ(s.messageLine(), "Press return to continue");
        s.keys("\r");
    }
}

TEST(ScreenSize, VersionScreenStartsAtTheTopWithItsPromptOnTheLastRow) {
    for (Size size : {Size{80, 24}, Size{40, 6}, Size{132, 43}}) {
        SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.rows));
        SessionSetup setup = setupAt(size.cols, size.rows);
        setup.passVersionScreen = false;
        Session s(setup);
        EXPECT_NE(s.row(0).find("ZU Screen Editor"), std::string::npos);
        EXPECT_NE(s.row(3).find("Version"), std::string::npos);
        EXPECT_EQ(s.messageLine(), "Press return to continue");
        EXPECT_EQ(s.cursorScreenRow(), size.rows - 1);
        EXPECT_EQ(s.cursorScreenCol(), 24);
        // Laid out again when the terminal changes size meanwhile.
        s.resize(60, 12);
        EXPECT_NE(s.row(0).find("ZU Screen Editor"), std::string::npos);
        EXPECT_EQ(s.rowText(11), "Press return to continue");
        EXPECT_EQ(s.cursorScreenRow(), 11);
        s.keys("\r");
        EXPECT_EQ(s.rowText(0), "line 1");
    }
}

TEST(ScreenSize, EveryResizeRepaintsAtOnceAsARedrawWould) {
    Session s(setupAt(80, 25));
    s.keys("30G3l");
    ASSERT_EQ(s.cursorLine(), 29);
    const struct {
        Size size;
        int cols;  // the screen the editor keeps
        int rows;
    } steps[] = {
        {{132, 43}, 132, 43}, {{40, 10}, 40, 10}, {{40, 6}, 40, 6},  {{20, 3}, 40, 6},
        {{1, 1}, 40, 6},      {{80, 24}, 80, 24}, {{300, 120}, 300, 120}, {{80, 25}, 80, 25},
    };
    for (const auto& step : steps) {
        std::string where = std::to_string(step.size.cols) + "x" + std::to_string(step.size.rows);
        SCOPED_TRACE(where);
        s.keys(":f\r");
        std::string message = s.messageLine();
        s.resize(step.size.cols, step.size.rows);
        EXPECT_EQ(screenWidth, step.cols);
        EXPECT_EQ(screenLines, step.rows);
        // The cursor stays on its character, its line in view.
        EXPECT_EQ(s.cursorLine(), 29);
        EXPECT_EQ(s.cursorColumn(), 3);
        EXPECT_LE(s.cursorScreenRow(), lastTextRow);
        EXPECT_EQ(s.rowText(s.cursorScreenRow()), "line 30");
        EXPECT_EQ(s.cursorScreenCol(), 3);
        // The message stays, cut to the row.
        EXPECT_EQ(s.messageLine(), message.substr(0, static_cast<std::size_t>(step.cols)));
        expectAsRedrawn(s, where);
        // Commands go on painting in step.
        s.keys("kkjjj");
        expectAsRedrawn(s, where + " after moves");
        s.keys("k");
    }
    // Keys work below the smallest size too.
    s.resize(10, 2);
    s.keys(":q\r");
    EXPECT_TRUE(s.exited());
}

TEST(ScreenSize, AMessageWiderThanTheRowIsCutAndNeverScrollsTheScreen) {
    const std::string name = "a-rather-long-directory-name/another-level-of-nesting/todo-list-for-the-week.txt";
    for (int cols : {80, 40}) {
        SCOPED_TRACE(cols);
        SessionSetup setup = setupAt(cols, 24, {name});
        setup.files = {{name, numberedText()}};
        Session s(setup);
        EXPECT_EQ(s.rowText(0), "line 1");
        std::string message = s.messageLine();
        EXPECT_EQ(message.size(), static_cast<std::size_t>(cols));
        EXPECT_EQ(message, ("\"" + name + "\"").substr(0, static_cast<std::size_t>(cols)));
        s.keys("jjjk");
        expectAsRedrawn(s, "after moves");
        EXPECT_EQ(s.rowText(0), "line 1");
    }
}

TEST(ScreenSize, AFileListWiderThanTheRowWrapsAboveTheMessageLineUnlikeAMessage) {
    SessionSetup setup = setupAt(40, 10, {"first-file-name.txt", "second-file-name.txt", "third-file-name.txt"});
    setup.files = {{"first-file-name.txt", "one\n"}, {"second-file-name.txt", "two\n"}, {"third-file-name.txt", "3\n"}};
    Session s(setup);
    s.keys(":ar\r");
    EXPECT_EQ(s.rowText(7), "[first-file-name.txt] second-file-name.t");
    EXPECT_EQ(s.rowText(8), "xt third-file-name.txt");
    EXPECT_EQ(s.messageLine().substr(0, 24), "Press return to continue");
    s.keys("\r");
    EXPECT_EQ(s.rowText(0), "one");
}

TEST(ScreenSize, ABottomLineWiderThanTheRowShowsItsEnd) {
    Session s(setupAt(40, 10));
    const std::string typed = "s/line 3/" + std::string(40, 'y') + "z/";
    s.keys(":" + typed);
    // The end of the text and the cursor after it are in view.
    EXPECT_EQ(s.messageLine(), typed.substr(typed.size() - 39));
    EXPECT_EQ(s.cursorScreenRow(), 9);
    EXPECT_EQ(s.cursorScreenCol(), 39);
    EXPECT_EQ(s.rowText(0), "line 1");
    // A resize while typing shows the whole line again where it fits.
    s.resize(80, 10);
    EXPECT_EQ(s.messageLine(), ":" + typed);
    EXPECT_EQ(s.rowText(0), "line 1");
    s.resize(40, 10);
    s.keys("\x08\x08");  // erasures show the end too
    EXPECT_EQ(s.messageLine(), (":" + typed.substr(0, typed.size() - 2)).substr(typed.size() - 1 - 39));
    s.keys("z/");
    EXPECT_EQ(s.messageLine(), typed.substr(typed.size() - 39));
    s.keys("\r");
    // The line was taken whole: on line 1 the pattern does not match, so
    // move to line 3 and repeat the substitute there.
    s.keys("3G&");
    EXPECT_EQ(s.line(2), std::string(40, 'y') + "z");
}

TEST(ScreenSize, AListingWaitKeepsItsLinesThroughAResizeAndTheWindowFollowsAfter) {
    Session s(setupAt(80, 25));
    s.keys(":se all\r");
    ASSERT_EQ(s.messageLine(), "Press return to continue");
    s.resize(60, 15);
    EXPECT_EQ(s.rowText(14), "Press return to continue");
    EXPECT_EQ(s.row(13).substr(0, 9), "colors = ");
    EXPECT_EQ(s.row(9).rfind("Setup (EXRC) file = ", 0), 0u);
    s.keys("\r");
    EXPECT_EQ(s.rowText(0), "line 1");
    expectAsRedrawn(s, "after the wait");
}

TEST(ScreenSize, LinesOptionAsksForTheRowsAndTakesWhatTheScreenHas) {
    Session s(setupAt(80, 24));
    s.keys(":se lines=43\r");
    EXPECT_EQ(screenLines, 43);  // a screen without a terminal obliges
    EXPECT_EQ(s.rowText(0), "line 1");
    s.keys(":se lines=30\r");
    EXPECT_EQ(s.messageLine(), "lines = 25(CGA/EGA/VGA), 43(EGA), or 50(VGA) only");
    EXPECT_EQ(screenLines, 43);
    // The terminal then changes its size: the screen follows.
    s.resize(90, 20);
    EXPECT_EQ(screenLines, 20);
    EXPECT_EQ(screenWidth, 90);
    expectAsRedrawn(s, "after the resize");
}

TEST(ScreenSize, LeavingAsksAgainForTheRowsTheLinesOptionChanged) {
    Session s(setupAt(80, 30));
    s.keys(":se lines=50\r");
    ASSERT_EQ(screenLines, 50);
    s.keys(":q\r");
    ASSERT_TRUE(s.exited());
    EXPECT_EQ(screenLines, 30);
}

// On a short screen a line can take more rows than half the window: the
// window is placed so that the cursor line shows whole, never as "@" rows.
TEST(ScreenSize, ALongLineOnAShortScreenShowsWholeWhereverTheCursorGoes) {
    std::string around;
    for (int n = 1; n <= 20; ++n) around += "short " + std::to_string(n) + "\n";
    const struct {
        const char* what;
        Size size;
        std::string text;
        std::string keys;
    } cases[] = {
        {"a far move onto it", {41, 7}, around + std::string(205, 'x') + "\n" + around, "21G"},
        {"two moves down", {40, 6}, std::string(41, 'a') + "\n" + std::string(41, 'b') + "\n" + std::string(161, 'x') + "\n", "jj"},
        {"an undo that joins lines back", {41, 7}, "\n" + std::string(209, 'x') + "\n",
         "j201|i\r" + std::string(480, 'y') + "\x1bu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SessionSetup setup = setupAt(c.size.cols, c.size.rows);
        setup.files = {{"a.txt", c.text}};
        Session s(setup);
        s.keys(c.keys);
        ASSERT_FALSE(s.exited());
        ASSERT_LE(s.cursorScreenRow(), lastTextRow);
        EXPECT_EQ(s.rowText(s.cursorScreenRow()).substr(0, 1), "x");
        for (int r = 0; r <= lastTextRow; ++r) EXPECT_NE(s.rowText(r), "@") << "row " << r;
        expectAsRedrawn(s, "after the keys");
    }
}

}  // namespace
}  // namespace zu::test
