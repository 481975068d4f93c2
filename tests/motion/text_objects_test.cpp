// Sentences, paragraphs, sections and the bracket match: the pure tests of
// a line, the targets over a buffer, and the commands that move to them.
#include <gtest/gtest.h>

#include "harness/counted_break.h"
#include "harness/session.h"
#include "linecmd/search_test_support.h"
#include "motion/text_objects.h"
#include "motion_test_support.h"
#include "platform/break_signal.h"
#include "options/option_values.h"

namespace zu::test {
namespace {

TEST(ParagraphBoundary, BlankAndRequestLinesCount) {
    struct Case {
        const char* text;
        bool boundary;
    };
    const Case cases[] = {
        {"\n", true},      {"   \t\n", true}, {".PP\n", true},  {"  .x\n", true},
        {"\x0c\n", true},  {"\x18 x\n", true}, {"\r\n", true},   {"", true},
        {"text\n", false}, {" text.\n", false}, {"x.\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isParagraphBoundary(c.text), c.boundary) << '"' << c.text << '"';
}

TEST(SentenceEnd, InOneLine) {
    struct Case {
        const char* text;
        int dir;
        int start;
        int end;
    };
    const Case cases[] = {
        {"One.  Two\n", 1, 0, 3},
        {"One. Two\n", 1, 0, -1},       // one space and more text: no end
        {"One.\n", 1, 0, 3},            // nothing but the newline after it
        {"One.  \t\n", 1, 0, 3},        // only blanks to the end
        {"One.)'  Two\n", 1, 0, 5},     // closing characters belong to it
        {"Why?!  No\n", 1, 0, 4},
        {"a. b.  c\n", 1, 0, 4},
        {"a.  b.  c\n", 1, 3, 5},       // from after the first end
        {"a.  b.  c\n", -1, 8, 5},
        {"a.  b.  c\n", -1, 4, 1},
        {"a.  b.  c\n", -1, 0, -1},
        {"One.", 1, 0, 3},              // a copy without its newline
        {"abc\n", 1, 0, -1},
        {"x.", -1, 40, 1},              // a start past the end is the end
        // Backward, an end that reaches past the start is not before it.
        {"Wait...\n", -1, 4, -1},
        {"Wait...\n", -1, 6, 6},
        {"Go.  x..)\n", -1, 7, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sentenceEndInLine(c.dir, c.text, static_cast<std::int16_t>(c.start)), c.end)
            << '"' << c.text << "\" dir " << c.dir << " from " << c.start;
}

struct Position {
    int line;
    int col;
    bool operator==(const Position&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Position& p) { return out << "(" << p.line << "," << p.col << ")"; }

Position cursorOf(const Session& s) { return {s.cursorLine(), s.cursorColumn()}; }

TEST(SentenceMotion, ForwardAndBackward) {
    const std::vector<std::string> text = {
        "First one.  Second one",       // 0
        "goes on.  Third.",             // 1
        "",                             // 2
        "  Fourth starts here. Not two."  // 3: one space is no end
    };
    struct Case {
        Position from;
        std::string keys;
        Position to;
    };
    const Case cases[] = {
        {{0, 0}, ")", {0, 12}},
        {{0, 0}, "2)", {1, 10}},
        {{0, 12}, ")", {1, 10}},
        // The end of a line ends a sentence: the next starts on a later line.
        {{1, 10}, ")", {3, 2}},
        {{1, 12}, "(", {1, 10}},
        {{1, 10}, "(", {0, 12}},
        {{0, 15}, "(", {0, 12}},
        {{0, 5}, "(", {0, 0}},
        {{3, 10}, "(", {3, 2}},
        // The last sentence: to the last character of the text.
        {{3, 5}, ")", {3, 29}},
    };
    for (const Case& c : cases) {
        Session s({"a.txt"}, {{"a.txt", joinedLines(text)}});
        s.keys(cursorTo(c.from.line, c.from.col));
        s.keys(c.keys);
        EXPECT_EQ(cursorOf(s), c.to) << c.keys << " from " << c.from;
    }
}

TEST(SentenceMotion, FailsOnlyAtTheVeryEnds) {
    Session s({"a.txt"}, {{"a.txt", joinedLines({"One.  Two.", "end"})}});
    int bells = s.bells();
    s.keys("1G(");
    EXPECT_EQ(s.bells(), bells + 1);
    s.keys("2G$)");
    EXPECT_EQ(s.bells(), bells + 2);
    EXPECT_EQ(cursorOf(s), (Position{1, 2}));
    // Options forced for the search come back.
    EXPECT_TRUE(ws);
    s.keys(":se nomagic\r1G)");
    EXPECT_FALSE(magic);
}

TEST(SentenceMotion, FromTheFirstWordOfALineEndingInAFullStop) {
    Session s({"a.txt"}, {{"a.txt", joinedLines({"Hello world.", "   Next line"})}});
    s.keys("1G)");
    EXPECT_EQ(cursorOf(s), (Position{1, 3}));
}

struct ParagraphsAndSections : ::testing::Test {
    Session session{{"a.txt"},
                    {{"a.txt", joinedLines({
                                   "title",        // 0
                                   "",             // 1
                                   "para one",     // 2
                                   "  ",           // 3
                                   "para two",     // 4
                                   ".PP",          // 5
                                   "more",         // 6
                                   "last",         // 7
                               })}}};

    void expectMove(const std::string& keys, int line, bool bell = false) {
        int bells = session.bells();
        session.keys(keys);
        EXPECT_EQ(session.cursorLine(), line) << keys;
        EXPECT_EQ(session.bells(), bells + (bell ? 1 : 0)) << keys;
    }
};

TEST_F(ParagraphsAndSections, BracesStopAtBoundaryLines) {
    expectMove("1G}", 1);
    expectMove("}", 3);  // a line of blanks
    expectMove("}", 5);  // a formatter request
    expectMove("3G2}", 5);
    expectMove("G{", 5);
    expectMove("2{", 1);
    // Line 0 is never looked at going up.
    expectMove("{", 1, true);
    // Nothing below: the cursor cannot go to lastLineNo + 1.
    expectMove("6G}", 5, true);
    expectMove("4G2}", 3, true);
}

TEST_F(ParagraphsAndSections, TargetsForOperatorsPastTheEnds) {
    session.keys("7G");
    EXPECT_EQ(paragraphTarget(1), 8);  // lastLineNo + 1
    session.keys("2G");
    EXPECT_EQ(paragraphTarget(-1), -1);
    EXPECT_EQ(paragraphTarget(-5), -1);
}

TEST(SectionMotion, MacrosAndBraceLines) {
    const std::vector<std::string> text = {
        "start",   // 0
        "{",       // 1
        ".H x",    // 2: H with a blank takes any second letter
        "{ b",     // 3
        ".bp",     // 4
        ".XY",     // 5: not in the list
        "{",       // 6
        ".HU",     // 7
        "end",     // 8
    };
    struct Case {
        int from;
        std::string keys;
        int to;  // -1: fails, cursor stays
    };
    const Case cases[] = {
        {0, "]]", 1},  {1, "]]", 2}, {2, "]]", 3},  {3, "]]", 4}, {4, "]]", 6},
        // A count counts only "{" lines; a macro line stops at once.
        {0, "2]]", 2}, {2, "2]]", 4}, {4, "2]]", 7},
        {8, "[[", 7},  {7, "[[", 6}, {6, "[[", 4},  {1, "[[", -1},
        {7, "]]", -1}, {0, "]x", -1},
    };
    for (const Case& c : cases) {
        Session s({"a.txt"}, {{"a.txt", joinedLines(text)}});
        s.keys(std::to_string(c.from + 1) + "G");
        int bells = s.bells();
        s.keys(c.keys);
        EXPECT_EQ(s.cursorLine(), c.to < 0 ? c.from : c.to) << c.keys << " from " << c.from;
        EXPECT_EQ(s.bells(), bells + (c.to < 0 ? 1 : 0)) << c.keys << " from " << c.from;
    }
}

TEST(SectionMotion, TheSectionsOptionNamesTheMacros) {
    Session s({"a.txt"}, {{"a.txt", joinedLines({"a", ".HU", ".NH", "b"})}});
    s.keys(":se sections=NH\r1G]]");
    EXPECT_EQ(s.cursorLine(), 2);
}

TEST(BracketMatch, NestedPairsAcrossLines) {
    const std::vector<std::string> text = {
        "f(a(b)c) [x] {",  // 0
        "  (y)",           // 1
        "}",               // 2
    };
    struct Case {
        Position from;
        Position to;  // {-1,-1}: fails
    };
    const Case cases[] = {
        {{0, 1}, {0, 7}},  {{0, 7}, {0, 1}},  {{0, 3}, {0, 5}},  {{0, 9}, {0, 11}},
        {{0, 11}, {0, 9}}, {{0, 13}, {2, 0}}, {{2, 0}, {0, 13}}, {{1, 2}, {1, 4}},
        {{0, 0}, {-1, -1}},  // a letter
    };
    for (const Case& c : cases) {
        Session s({"a.txt"}, {{"a.txt", joinedLines(text)}});
        s.keys(cursorTo(c.from.line, c.from.col));
        int bells = s.bells();
        s.keys("%");
        Position expected = c.to.line < 0 ? c.from : c.to;
        EXPECT_EQ(cursorOf(s), expected) << "from " << c.from;
        EXPECT_EQ(s.bells(), bells + (c.to.line < 0 ? 1 : 0)) << "from " << c.from;
    }
}

TEST(BracketMatch, AnUnmatchedBracketFailsAndRestoresTheOptions) {
    Session s({"a.txt"}, {{"a.txt", joinedLines({"((x)", "y"})}});
    s.keys(":se nomagic\r:se ic\r1G");
    int bells = s.bells();
    s.keys("%");
    EXPECT_EQ(s.bells(), bells + 1);
    EXPECT_FALSE(magic);
    EXPECT_TRUE(ws);
}

TEST(BracketMatch, NeverWrapsRoundTheBuffer) {
    Session t({"a.txt"}, {{"a.txt", joinedLines({")", "(", "x"})}});
    t.keys("2G%");
    EXPECT_EQ(t.cursorLine(), 1);
}

TEST(TextObjectOptions, AnAbandonedSearchGivesMagicAndWsBack) {
    std::vector<std::string> lines(60, "no brackets, no sentence end");
    lines[0] = "(";
    Session s({"a.txt"}, {{"a.txt", joinedLines(lines)}});
    s.keys(":se nomagic\r:se nows\r1G");
    EditorCall call;
    for (auto target : {+[] { return matchBracket(); }, +[] {
             std::int16_t line, col;
             return sentenceTarget(')', 1, line, col);
         }}) {
        call.run(s, [target] {
            breakAfterPolls(5);
            return target();
        });
        breakClear();
        EXPECT_LT(pollsLetThrough, 0);
        EXPECT_FALSE(magic);
        EXPECT_FALSE(ws);
        EXPECT_EQ(s.cursorLine(), 0);
    }
}

}  // namespace
}  // namespace zu::test
