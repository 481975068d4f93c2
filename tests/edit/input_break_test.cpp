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

}  // namespace
}  // namespace zu::test
