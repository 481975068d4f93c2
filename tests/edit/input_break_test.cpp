// Ctrl-C in the middle of input mode: the typing is abandoned, the list
// keeps what it had, and the cursor stands on a character of its line (or
// column 0 of an empty one), where the next command can start from.
#include <gtest/gtest.h>

#include "edit_test_support.h"

namespace zu::test {
namespace {

struct BreakCase {
    const char* name;
    Lines before;
    std::string keys;  // from line 0, column 0, up to the Ctrl-C
    Lines after;
    int line;
    int col;
};

TEST(InputBreak, CursorStaysInsideItsLine) {
    const std::vector<BreakCase> cases = {
        {"o then a character", {"e"}, "ou", {"e", ""}, 1, 0},
        {"O then characters", {"abc"}, "Oxyz", {"", "abc"}, 0, 0},
        {"A on a line", {"abc"}, "Atyped", {"abc"}, 0, 2},
        {"a at the last character", {"abc"}, "$axy", {"abc"}, 0, 2},
        {"i in the middle", {"abcdef"}, "lllitext", {"abcdef"}, 0, 3},
        {"i on an empty line", {""}, "iab", {""}, 0, 0},
        {"line breaks typed", {"abc"}, "$aone\rtwo\rthree", {"abc"}, 0, 2},
        {"C of the line end", {"abcdef"}, "llCnew", {"ab"}, 0, 1},
    };
    for (const BreakCase& c : cases) {
        EditSession edit(c.before);
        Session& s = edit.session;
        s.keys(c.keys);
        s.breakKey();
        EXPECT_EQ(s.lines(), c.after) << c.name;
        EXPECT_EQ(s.cursorLine(), c.line) << c.name;
        EXPECT_EQ(s.cursorColumn(), c.col) << c.name;
        // The editor goes on from there: x takes the character under the
        // cursor, or rings the bell on an empty line.
        Lines expected = c.after;
        std::string& text = expected[static_cast<std::size_t>(c.line)];
        int bells = edit.bellsAfter("x");
        if (text.empty()) {
            EXPECT_EQ(bells, 1) << c.name;
        } else {
            text.erase(static_cast<std::size_t>(c.col), 1);
            EXPECT_EQ(bells, 0) << c.name;
        }
        EXPECT_EQ(s.lines(), expected) << c.name << ": x after the break";
    }
}

// A line of several rows grows further while it is typed into; after the
// break the cursor model is set from the line as it is, so commands that
// repaint the window around the cursor (here :ce, on a line of two rows)
// start from the line's real place on the screen.
TEST(InputBreak, TheWindowIsPaintedAroundTheLineAsItIs) {
    const std::string indented = std::string(18, '\t') + "T";
    EditSession edit({indented});
    Session& s = edit.session;
    s.keys("I$3J3J3J3J#x");
    s.breakKey();
    EXPECT_EQ(s.lines(), Lines{indented});
    // I typed at column 0: the cursor is back on the first tab, on row 0.
    EXPECT_EQ(s.cursorColumn(), 0);
    EXPECT_EQ(s.cursorScreenRow(), 0);
    s.keys("0:ce\r");
    ASSERT_FALSE(s.exited()) << s.exitMessage();
    ASSERT_EQ(s.lineCount(), 1);
    EXPECT_EQ(s.line(0).find_first_not_of(' '), s.line(0).size() - 1) << s.line(0);
    EXPECT_EQ(s.cursorScreenRow(), 0);
}

}  // namespace
}  // namespace zu::test
