// Character puts of text of several lines: the two lines that the put joins
// (the left part of the cursor line with the first put line, the last put
// line with the right part) are held to MAX_PUT_CELLS like a put into a
// line, so no line grows past the columns that name places in a line.
#include <gtest/gtest.h>

#include "edit/yank_put.h"
#include "edit_test_support.h"
#include "screen/window.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

struct PutCase {
    const char* name;
    Lines before;
    std::string keys;  // from line 0, column 0: a yank, a move, the put
    bool refused;      // the put rings the bell and changes nothing
};

TEST(MultiLinePut, JoinedLinesStayWithinThePutLimit) {
    const std::string x400(400, 'x');
    const std::string y400(400, 'y');
    const std::string x100(100, 'x');
    const std::string y100(100, 'y');
    const std::vector<PutCase> cases = {
        // "5ly/z" yanks from column 5 to line 2: the rest of line 0 and
        // all of line 1, ending in a line break.
        {"first joined line too long", {x400, y400, "z"}, "5ly/z\r$p", true},
        {"the same put before the last column", {x400, y400, "z"}, "5ly/z\r$P", true},
        // Here the yank ends inside line 1 (at the z), so the last put line
        // joins the part of the cursor line after the cursor.
        {"last joined line too long", {x100, y400 + "z"}, "5ly/z\rj0P", true},
        {"short lines fit", {x100, y100, "z"}, "5ly/z\r$p", false},
        {"a long right part alone on its line fits", {x100, y100, "z"}, "5ly/z\rjP", false},
    };
    for (const PutCase& c : cases) {
        EditSession edit(c.before);
        Session& s = edit.session;
        s.keys(c.keys.substr(0, c.keys.size() - 1));
        Lines beforePut = s.lines();
        int bells = edit.bellsAfter(c.keys.substr(c.keys.size() - 1));
        if (c.refused) {
            EXPECT_EQ(bells, 1) << c.name;
            EXPECT_EQ(s.lines(), beforePut) << c.name;
        } else {
            EXPECT_EQ(bells, 0) << c.name;
            EXPECT_GT(s.lineCount(), static_cast<int>(beforePut.size())) << c.name;
        }
        // Whatever happened, no line is longer than a put may make it.
        for (const std::string& line : s.lines()) EXPECT_LT(line.size(), std::size_t{MAX_PUT_CELLS}) << c.name;
        // Put again and again: the limit holds, and every line keeps its end.
        s.keys("PPPP");
        for (int n = 0; n < s.lineCount(); ++n)
            EXPECT_LT(s.line(n).size(), std::size_t{MAX_PUT_CELLS}) << c.name << ": after more puts, line " << n;
    }
}

// A line feed typed in input mode is a character of the line (shown as
// ^J, two cells), so a text holding one is measured to its end when a put
// or a repeat puts it into a line.
TEST(TypedLineFeedPut, IsMeasuredWholeAgainstThePutLimit) {
    struct Case {
        const char* name;
        std::string keys;
    };
    const std::vector<Case> cases = {
        {"repeated append", "Atis\n..b\x1b" + std::string(80, '.')},
        {"repeated insert", "i\nxyz\x1b" + std::string(150, '.')},
        {"put of a yanked text", "Aab\ncd\x1b" "0y$" + std::string(120, 'p')},
    };
    for (const Case& c : cases) {
        EditSession edit({" "});
        Session& s = edit.session;
        s.keys(c.keys);
        for (LineNode* node = headNode->next; node != tailNode; node = node->next)
            EXPECT_LT(displayLength(node->text), MAX_PUT_CELLS) << c.name;
        // A substitute on the full line and its undo give back whole lines.
        s.keys(":s/^/ /\ru");
        for (LineNode* node = headNode->next; node != tailNode; node = node->next) {
            std::string text = node->text;
            EXPECT_TRUE(!text.empty() && text.back() == '\n') << c.name << ": a line without its end after u";
        }
    }
}

}  // namespace
}  // namespace zu::test
