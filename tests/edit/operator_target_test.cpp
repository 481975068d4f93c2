// targetRegion: the region an operator gets from a mark, a search, a
// sentence or a paragraph, with the far end made inclusive.
#include <gtest/gtest.h>

#include "edit/operator_motion.h"
#include "harness/buffer_text.h"
#include "harness/session.h"
#include "options/option_values.h"
#include "search/text_search.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

struct Region {
    int startLine;
    int startCol;
    int endLine;
    int endCol;
    bool operator==(const Region&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Region& r) {
    return out << "(" << r.startLine << "," << r.startCol << ")-(" << r.endLine << "," << r.endCol << ")";
}
constexpr Region NONE{-9, -9, -9, -9};

struct OperatorTarget : ::testing::Test {
    Session session{{"a.txt"},
                    {{"a.txt", textOf({
                                   "zero one.  Two here.", // 0
                                   "one target",           // 1
                                   "",                     // 2
                                   "three",                // 3
                                   "target four",          // 4
                               })}}};

    Region target(const std::string& text, int count = 1) {
        OperatorRange range{-9, -9, -9, -9, TextShape::lines, '?'};  // not yet the characters it must become
        if (targetRegion(text.c_str(), static_cast<std::int16_t>(count), range) == Outcome::failed) return NONE;
        EXPECT_EQ(range.shape, TextShape::characters) << text;
        EXPECT_EQ(range.motion, text[0]) << text;
        return {range.firstLine, range.firstCol, range.lastLine, range.lastCol};
    }
};

TEST_F(OperatorTarget, SearchesForwardAndBackwardWithoutWrapping) {
    session.keys(cursorTo(1, 2));
    // The target character itself is not part of the region.
    EXPECT_EQ(target("/get"), (Region{1, 2, 1, 6}));
    EXPECT_EQ(target("?zero"), (Region{0, 0, 1, 1}));
    // A match at column 0 of a later line: the region ends with the line
    // before it.
    EXPECT_EQ(target("/^target/"), (Region{1, 2, 3, WHOLE_LINE}));
    // Only by wrapping round: no target, and the search says so.
    session.keys(cursorTo(4, 3));
    EXPECT_EQ(target("/zero"), NONE);
    EXPECT_EQ(session.messageLine(), "Pattern not found");
    EXPECT_TRUE(ws);
    // The remembered pattern is read when the field is empty, never set.
    session.keys("/here\r" + cursorTo(1, 0));
    EXPECT_EQ(target("?"), (Region{0, 15, 0, 19}));
    EXPECT_EQ(target("?thr"), NONE);
    EXPECT_EQ(std::string(lastSearchPattern), "here");
}

TEST_F(OperatorTarget, MarksByLineAndByPosition) {
    session.keys(cursorTo(3, 2) + "ma" + cursorTo(1, 4));
    EXPECT_EQ(target("'a"), (Region{1, 4, 3, 1}));
    EXPECT_EQ(target("`a"), (Region{1, 4, 3, 1}));
    session.keys(cursorTo(4, 5));
    EXPECT_EQ(target("`a"), (Region{3, 2, 4, 4}));
    EXPECT_EQ(target("`b"), NONE);
    EXPECT_EQ(target("'A"), NONE);
}

TEST_F(OperatorTarget, SentencesAndParagraphs) {
    session.keys(cursorTo(0, 0));
    EXPECT_EQ(target(")"), (Region{0, 0, 0, 10}));
    session.keys(cursorTo(0, 13));
    EXPECT_EQ(target("("), (Region{0, 11, 0, 12}));
    // A sentence start on a later line: to the end of the line before,
    // which within one line is its last character.
    EXPECT_EQ(target(")"), (Region{0, 13, 0, 19}));
    session.keys(cursorTo(0, 3));
    EXPECT_EQ(target("}"), (Region{0, 3, 2, WHOLE_LINE}));
    EXPECT_EQ(target("}", 2), (Region{0, 3, 5, WHOLE_LINE}));
    EXPECT_EQ(target("x"), NONE);
}

// The operators take these regions through the editing core's delete and
// yank.
TEST(OperatorTargetKeys, DeleteAndYankToASearchAndASentence) {
    Session s({"a.txt"}, {{"a.txt", textOf({"one target", "Two.  Three", "four"})}});
    s.keys("1G2ld/get\r");
    EXPECT_EQ(s.line(0), "onget");
    s.keys("2Gd)");
    EXPECT_EQ(s.line(1), "Three");
    s.keys("2Gy/ee\r");
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"onget", "Three", "four"}));
    s.keys("$p");
    EXPECT_EQ(s.line(1), "ThreeThr");
}

}  // namespace
}  // namespace zu::test
