// The wrap margin can carry the word in front of the typing to a new line,
// so that the line where the typing began ends before the typing's start.
// The insert register then still holds whole lines with their breaks, and
// "." puts them back as lines: every line keeps its end, and the buffer
// written out reads back as the same lines.
#include <gtest/gtest.h>

#include <cstring>

#include "edit_test_support.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

void expectEveryLineEnded(const char* name) {
    LineNode* node = headNode->next;
    for (int n = 0; n <= lastLineNo; ++n, node = node->next) {
        std::size_t length = std::strlen(node->text);
        EXPECT_TRUE(length > 0 && node->text[length - 1] == '\n') << name << ": line " << n << " has no end";
    }
}

struct WrapCase {
    const char* name;
    std::string line;
    std::string keys;  // typed after ":se wm=10", from column 0
};

TEST(WrapRepeat, TypedLinesKeepTheirBreaksWhenRepeated) {
    const std::string word(72, 'w');
    const std::vector<WrapCase> cases = {
        {"A after a blank and a long word", " " + word, "Au\x1b."},
        {"A twice, then repeats", " " + word, "Au\x1b..A\x1b."},
        {"a at the end", "x " + word, "$au\x1bj."},
        {"A with two words typed", " " + word, "Auv w\x1b.."},
    };
    for (const WrapCase& c : cases) {
        EditSession edit({c.line});
        Session& s = edit.session;
        s.keys(":se wm=10\r");
        s.keys(c.keys);
        expectEveryLineEnded(c.name);
        Lines shown = s.lines();
        s.keys(":w\r");
        std::string expected;
        for (const std::string& line : shown) expected += line + "\n";  // the file's own LF
        EXPECT_EQ(s.file("a.txt"), expected) << c.name;
    }
}

}  // namespace
}  // namespace zu::test
