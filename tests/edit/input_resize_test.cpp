// Input mode across a change of the terminal's size: the run repaints at
// once at the new size the window as it will be when the run ends, goes on
// typing in step with it, and puts exactly what was typed in the list.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "edit_test_support.h"

namespace zu::test {
namespace {

const std::string ESC_KEY(1, ESC);
const std::string LONG_LINE(100, 'x');

// Forty numbered lines, line 12 long enough to wrap on every screen.
Lines numberedLines() {
    Lines lines;
    for (int n = 1; n <= 40; ++n) lines.push_back(n == 12 ? LONG_LINE : "line " + std::to_string(n));
    return lines;
}

SessionSetup setupAt(int cols, int rows) {
    SessionSetup setup;
    setup.args = {"a.txt"};
    setup.files = {{"a.txt", textOf(numberedLines())}};
    setup.screenCols = cols;
    setup.screenRows = rows;
    return setup;
}

// The text rows and the cursor on the screen.
struct Picture {
    std::vector<std::string> rows;
    int row;
    int col;
};

Picture pictureOf(const Session& s) {
    Picture picture{{}, s.cursorScreenRow(), s.cursorScreenCol()};
    for (int r = 0; r <= lastTextRow; ++r) picture.rows.push_back(s.rowText(r));
    return picture;
}

// The picture a run showed, against the same text once the run has ended
// (Esc has been typed): ^L paints the same rows, and a run that appends
// after the last character typed puts the cursor where the insertion point
// was.
void expectRedrawShows(Session& s, const Picture& during) {
    s.keys("\x0c");
    EXPECT_EQ(pictureOf(s).rows, during.rows) << "against ^L";
    s.keys("a");
    EXPECT_EQ(s.cursorScreenRow(), during.row) << "insertion point";
    EXPECT_EQ(s.cursorScreenCol(), during.col) << "insertion point";
}

// The text rows as the list lays them out around the cursor line, which
// starts on the row the cursor's column puts it: lines above it as far as
// they reach (the top one may show its last rows only, as input mode scrolls
// by rows), lines below it while they fit whole, "@" rows for one that
// does not, "~" rows after the last. The lines are plain text, one cell a
// character.
std::vector<std::string> rowsInStep(const Session& s, bool numbered) {
    const int width = screenWidth;
    auto image = [&](int n) {
        std::string text = s.line(n);
        if (!numbered) return text;
        char margin[16];
        std::snprintf(margin, sizeof margin, "%6d  ", n + 1);
        return margin + text;
    };
    auto rowsOf = [&](const std::string& text) {
        return text.empty() ? 1 : (static_cast<int>(text.size()) + width - 1) / width;
    };
    auto chunk = [&](const std::string& text, int k) {
        const auto from = static_cast<std::size_t>(k * width);
        std::string part = text.size() > from ? text.substr(from, static_cast<std::size_t>(width)) : "";
        part.erase(part.find_last_not_of(' ') + 1);
        return part;
    };
    std::vector<std::string> rows(static_cast<std::size_t>(lastTextRow + 1), "?");
    const int cursorLine = s.cursorLine();
    const int margin = numbered ? 8 : 0;
    const int firstRow = s.cursorScreenRow() - (margin + s.cursorColumn()) / width;
    int row = firstRow;
    int n = cursorLine;
    for (; row <= lastTextRow && n < s.lineCount(); ++n) {
        std::string text = image(n);
        if (row + rowsOf(text) - 1 > lastTextRow) break;
        for (int k = 0; k < rowsOf(text); ++k) rows[static_cast<std::size_t>(row++)] = chunk(text, k);
    }
    for (; row <= lastTextRow; ++row) rows[static_cast<std::size_t>(row)] = n < s.lineCount() ? "@" : "~";
    row = firstRow - 1;
    for (n = cursorLine - 1; row >= 0 && n >= 0; --n) {
        std::string text = image(n);
        for (int k = rowsOf(text) - 1; k >= 0 && row >= 0; --k) rows[static_cast<std::size_t>(row--)] = chunk(text, k);
    }
    return rows;
}

void expectIndicator(const Session& s) {
    std::string message = s.messageLine();
    EXPECT_EQ(message.find("Input Mode"), static_cast<std::size_t>(screenWidth - 11)) << message;
}

struct Size {
    int cols;
    int rows;
};

struct ResizeCase {
    const char* name;
    std::string first;   // the command and the keys typed before the resize, ending on a character
    std::string second;  // typed after it, in the same run
    Lines changed;       // what the two make of the lines from changedFrom on
    int changedFrom;     // 0-based
    int replaced;        // lines of the file the change takes the place of
    bool numbered;       // option nu is on
};

const std::vector<ResizeCase> CASES = {
    {"several line breaks", "20GA" " one\rtwo\rthree\rfour", " five\rsix",
     {"line 20 one", "two", "three", "four five", "six"}, 19, 1, false},
    {"breaks near the top", "3Gi" "a\rb\rc\rd\re", "f", {"a", "b", "c", "d", "efline 3"}, 2, 1, false},
    {"under a long line that fits above only in part", "15GA" " and", " more", {"line 15 and more"}, 14, 1, false},
    {"a long working line that wraps", "12GA" + std::string(50, 'y'), std::string(7, 'z'),
     {LONG_LINE + std::string(50, 'y') + std::string(7, 'z')}, 11, 1, false},
    {"a long line broken after the resize", "12GA" + std::string(50, 'y'), "\r" + std::string(45, 'w'),
     {LONG_LINE + std::string(50, 'y'), std::string(45, 'w')}, 11, 1, false},
    {"numbered lines", ":se nu\r" "10Go" "new\rlines", "\rmore", {"line 10", "new", "lines", "more"}, 9, 1, true},
    {"replace mode", "5GR" "abcdefg", "h\rij", {"abcdefgh", "ij"}, 4, 1, false},
    {"replace mode on the long line", "12G10|R" "abc", std::string(60, 'r'),
     {LONG_LINE.substr(0, 9) + "abc" + std::string(60, 'r') + LONG_LINE.substr(72)}, 11, 1, false},
    {"an insert with a count", "7G3i" "ab", "c", {"abcline 7"}, 6, 1, false},
    {"the last line", "GA" "\rend", "\rfin", {"line 40", "end", "fin"}, 39, 1, false},
};

const Size SIZES[] = {{40, 10}, {132, 43}, {20, 4}};

Lines expectedLines(const ResizeCase& c) {
    Lines lines = numberedLines();
    lines.erase(lines.begin() + c.changedFrom, lines.begin() + c.changedFrom + c.replaced);
    lines.insert(lines.begin() + c.changedFrom, c.changed.begin(), c.changed.end());
    return lines;
}

TEST(InputResize, TheRunRepaintsAtTheNewSizeAsARedrawWould) {
    for (const ResizeCase& c : CASES) {
        for (Size size : SIZES) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.cols) + "x" + std::to_string(size.rows));
            Session s(setupAt(80, 25));
            s.keys(c.first);
            Lines before = s.lines();
            s.resize(size.cols, size.rows);
            ASSERT_FALSE(s.exited());
            // The repaint leaves the list alone: the run's lines go in at its end.
            EXPECT_EQ(s.lines(), before);
            EXPECT_LE(s.cursorScreenRow(), lastTextRow);
            expectIndicator(s);
            Picture during = pictureOf(s);
            s.keys(ESC_KEY);
            expectRedrawShows(s, during);
        }
    }
}

TEST(InputResize, TypingGoesOnInStepAfterTheResize) {
    for (const ResizeCase& c : CASES) {
        for (Size size : SIZES) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.cols) + "x" + std::to_string(size.rows));
            Session s(setupAt(80, 25));
            s.keys(c.first);
            s.resize(size.cols, size.rows);
            s.keys(c.second);
            expectIndicator(s);
            Picture during = pictureOf(s);
            s.keys(ESC_KEY);
            EXPECT_EQ(s.lines(), expectedLines(c));
            // The end of the run leaves the window in step with the list,
            // the cursor on the last character typed.
            EXPECT_EQ(pictureOf(s).rows, rowsInStep(s, c.numbered)) << "after Esc";
            const int margin = c.numbered ? 8 : 0;
            EXPECT_EQ(s.cursorScreenCol(), (margin + s.cursorColumn()) % screenWidth);
            EXPECT_EQ(s.rowText(s.cursorScreenRow()).substr(static_cast<std::size_t>(s.cursorScreenCol()), 1),
                      s.line(s.cursorLine()).substr(static_cast<std::size_t>(s.cursorColumn()), 1));
            // What was typed after the resize was painted in step too.
            EXPECT_EQ(during.rows, pictureOf(s).rows);
        }
    }
}

TEST(InputResize, SeveralResizesInOneRunAndADotAfterIt) {
    Session s(setupAt(80, 25));
    s.keys("15GA" " a\rb");
    const Size steps[] = {{40, 10}, {1, 1}, {132, 43}, {40, 6}, {100, 30}};
    std::string typed;
    for (Size size : steps) {
        SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.rows));
        s.resize(size.cols, size.rows);
        typed += "c";
        s.keys("c");
        EXPECT_EQ(s.rowText(s.cursorScreenRow()), "b" + typed);
        EXPECT_EQ(s.cursorScreenCol(), static_cast<int>(typed.size()) + 1);
    }
    s.keys(ESC_KEY);
    Lines expected = numberedLines();
    expected[14] = "line 15 a";
    expected.insert(expected.begin() + 15, "b" + typed);
    EXPECT_EQ(s.lines(), expected);
    // "." types the same text again, the line break included.
    s.keys("j.");
    expected[16] = "line 16 a";
    expected.insert(expected.begin() + 17, "b" + typed);
    EXPECT_EQ(s.lines(), expected);
    EXPECT_EQ(pictureOf(s).rows, rowsInStep(s, false));
    EXPECT_EQ(s.rowText(s.cursorScreenRow()), "b" + typed);
}

TEST(InputResize, CtrlCAfterAResizeGivesBackTheLineInStep) {
    Session s(setupAt(80, 25));
    s.keys("20GA" " one\rtwo");
    s.resize(40, 10);
    s.breakKey();
    EXPECT_EQ(s.lines(), numberedLines());
    EXPECT_EQ(s.rowText(s.cursorScreenRow()), "line 20");
    EXPECT_EQ(pictureOf(s).rows, rowsInStep(s, false));
}

}  // namespace
}  // namespace zu::test
