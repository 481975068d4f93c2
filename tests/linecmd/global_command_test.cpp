// The g prefix: which lines its pattern picks, and the p, d and s commands
// and the others under it.
#include "linecmd/global.h"
#include "regex/regex_test_support.h"
#include "search_test_support.h"
#include "options/option_values.h"

namespace zu::test {
namespace {

using GlobalPatternMatch = RegexTest;

// Each table row sets the global ic before the call, so the pattern is judged under the option in
// force at that moment. The last two rows cover empty matches: x* accepts zero characters and so
// picks even a line holding just its newline.
TEST_F(GlobalPatternMatch, PicksLinesByPatternCaseAndCaret) {
    struct Case {
        const char* pattern;
        const char* line;  // as stored, with its newline
        bool ic;
        bool matches;
    };
    const Case cases[] = {
        {"old", "an old line\n", false, true},
        {"old", "an OLD line\n", false, false},
        {"old", "an OLD line\n", true, true},
        {"OLD", "an old line\n", true, true},
        {"^an", "an old line\n", false, true},
        {"^old", "an old line\n", false, false},
        {"line$", "an old line\n", false, true},  // the newline is not part of the match copy
        {"", "anything\n", false, true},
        {"x*", "\n", false, true},
    };
    // Alternating patterns and options between calls: the program kept
    // from one call must never answer for another.
    for (int round = 0; round < 2; ++round) {
        // The second and third rows share pattern and line and differ in ic alone, so a program
        // reused without checking ic would give the third row the second's answer. The second
        // round adds the step from the last pattern back to the first.
        for (const Case& c : cases) {
            ic = c.ic;
            EXPECT_EQ(lineMatchesGlobalPattern(c.pattern, c.line), c.matches) << c.pattern << " ic " << c.ic << " on " << c.line;
        }
    }
    ic = false;
    // With magic on, the plus is an ordinary character: "a+" finds the text "a+" in "xa+" but not
    // a run of a's. With magic off the dot loses its meaning too, so "a." no longer matches "ab".
    magic = true;
    EXPECT_TRUE(lineMatchesGlobalPattern("a+", "xa+\n"));
    EXPECT_FALSE(lineMatchesGlobalPattern("a+", "aaa\n"));
    magic = false;
    EXPECT_FALSE(lineMatchesGlobalPattern("a.", "ab\n"));
    EXPECT_TRUE(lineMatchesGlobalPattern("a.", "a.\n"));
    releaseGlobalPattern();
}

// The C++ literal is a backslash and an open parenthesis, a group that is never closed. The error
// leaves the call by abandoning it, not through the bool result.
TEST_F(GlobalPatternMatch, APatternErrorAbandons) {
    EXPECT_EQ(abandonMessage([] { lineMatchesGlobalPattern("\\(", "x\n"); }), "unmatched ()");
}

// Lines are held without their newlines; keys may hold several commands, and message is what
// stands after the last of them.
struct GlobalCase {
    std::vector<std::string> before;
    std::string keys;
    std::vector<std::string> after;
    std::string message;
};

// In the first row the empty s pattern stands for the g pattern, so "old" is what gets replaced.
// In the second, "x old" holds an o but fails ^old, so the count is 2, not 3. No matching line
// still reports a count of 0.
TEST(GlobalCommand, SubstituteOnlyInTheLinesThatMatch) {
    const GlobalCase cases[] = {
        {{"old one", "other", "an old two"}, ":g/old/s//new/\r", {"new one", "other", "an new two"}, "2 substitution(s)"},
        {{"old a", "x old", "old b"}, ":g/^old/s/o/0/g\r", {"0ld a", "x old", "0ld b"}, "2 substitution(s)"},
        // Any delimiter, blanks after the g.
        {{"a/b", "c"}, ":g #/#s/b/B/\r", {"a/B", "c"}, "1 substitution(s)"},
        {{"ABC x", "abc y", "def"}, ":se ic\r:g/Abc/s/x|y/z/\r", {"ABC z", "abc z", "def"}, "2 substitution(s)"},
        {{"abc"}, ":g/q/s/a/b/\r", {"abc"}, "0 substitution(s)"},
    };
    for (const GlobalCase& c : cases) {
        SCOPED_TRACE(c.keys);
        Session s({"a.txt"}, {{"a.txt", textOf(c.before)}});
        s.keys(c.keys);
        EXPECT_EQ(s.lines(), c.after);
        EXPECT_EQ(s.messageLine(), c.message);
    }
}

TEST(GlobalCommand, PrintShowsTheMatchingLinesOrPatternNotFound) {
    Session s({"a.txt"}, {{"a.txt", textOf({"alpha", "beta", "gamma", "delta"})}});
    s.keys(":g/ta/p\r");
    EXPECT_EQ(s.messageLine(), "Press return to continue");
    std::string screen;
    for (int row = 0; row < 24; ++row) screen += s.row(row) + "|";
    EXPECT_NE(screen.find("beta"), std::string::npos);
    EXPECT_NE(screen.find("delta"), std::string::npos);
    // The gamma line lies between the two matches in the buffer, so its absence shows that the
    // window's own text is gone while the listing waits.
    EXPECT_EQ(screen.find("gamma"), std::string::npos);
    s.keys("\r");
    // Lines count from 0: the cursor ends on delta, the last line printed.
    EXPECT_EQ(s.cursorLine(), 3);

    s.keys(":g/zzz/p\r");
    std::string rows;
    for (int row = 0; row < 25; ++row) rows += s.row(row) + "|";
    EXPECT_NE(rows.find("Pattern not found"), std::string::npos);
    s.keys("\r");
}

TEST(GlobalCommand, NoCommandGoesToLineOne) {
    Session s({"a.txt"}, {{"a.txt", textOf({"a", "b", "c"})}});
    // Starting on the third line tells line one apart from both staying put and going to the match
    // on b.
    s.keys("3G:g/b/\r");
    EXPECT_EQ(s.cursorLine(), 0);
}

TEST(GlobalCommand, MoveFailsAndOtherCommandsRunOnTheWholeBuffer) {
    Session s({"a.txt"}, {{"a.txt", textOf({"a", "b", "c"})}});
    int bells = s.bells();
    s.keys(":g/b/m0\r");
    EXPECT_EQ(s.bells(), bells + 1);
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"a", "b", "c"}));
    // Just one line matches b, yet all three change case: for up the pattern does not narrow the
    // lines.
    s.keys(":g/b/up\r");
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"A", "B", "C"}));
}

// The pattern delete itself belongs to the editing core (deleteText with a
// pattern), which matches through lineMatchesGlobalPattern.
TEST(GlobalCommand, DeleteRemovesTheMatchingLinesAndUndoBringsThemBack) {
    std::vector<std::string> before{"keep 1", "drop a", "keep 2", "drop b", "keep 3"};
    Session s({"a.txt"}, {{"a.txt", textOf(before)}});
    s.keys(":g/drop/d\r");
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"keep 1", "keep 2", "keep 3"}));
    EXPECT_EQ(s.messageLine(), "2 lines deleted");
    // One u restores both deleted lines, each at its old place, though they were not adjacent.
    s.keys("u");
    EXPECT_EQ(s.lines(), before);
}

TEST(GlobalCommand, DeleteWithCaretAndCaseRules) {
    Session s({"a.txt"}, {{"a.txt", textOf({"Drop 1", "x drop", "drop 2", "keep"})}});
    // With ic set, ^drop also takes "Drop 1", while the caret spares "x drop".
    s.keys(":se ic\r:g/^drop/d\r");
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"x drop", "keep"}));
    s.keys(":g/none/d\r");
    EXPECT_EQ(s.messageLine(), "0 lines deleted");
}

TEST(GlobalCommand, UndoOfAGlobalSubstitute) {
    std::vector<std::string> before{"old one", "other", "old two"};
    Session s({"a.txt"}, {{"a.txt", textOf(before)}});
    s.keys(":g/old/s//new/\r");
    // Stops here if nothing was replaced, since the undo check below would then pass on an
    // untouched buffer.
    ASSERT_EQ(s.line(0), "new one");
    s.keys("u");
    EXPECT_EQ(s.lines(), before);
    // A second u undoes the first, bringing the whole substitution back.
    s.keys("u");
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"new one", "other", "new two"}));
}

}  // namespace
}  // namespace zu::test
