// The s command through the line-command interpreter: its fields and
// flags, the count it shows, &, printing, the line length limit, undo, and
// Ctrl-C halfway through.
#include <cstring>

#include "edit/registers.h"
#include "harness/counted_break.h"
#include "linecmd/line_command.h"
#include "linecmd/search.h"
#include "linecmd/substitute.h"
#include "platform/break_signal.h"
#include "platform/heap.h"
#include "search_test_support.h"
#include "options/option_values.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

struct SubstituteCase {
    std::vector<std::string> before;
    std::string keys;  // typed from line 1, column 0
    std::vector<std::string> after;
    std::string message;
};

void runCases(const std::vector<SubstituteCase>& cases) {
    for (const SubstituteCase& c : cases) {
        SCOPED_TRACE(c.keys);
        Session s({"a.txt"}, {{"a.txt", textOf(c.before)}});
        s.keys(c.keys);
        EXPECT_EQ(s.lines(), c.after);
        EXPECT_EQ(s.messageLine(), c.message);
    }
}

TEST(SubstituteCommand, FieldsFlagsAndCounts) {
    runCases({
        {{"banana", "a"}, ":s/a/o/\r", {"bonana", "a"}, "1 substitution(s)"},
        {{"aa", "xa", "yy"}, ":%s/a/b/g\r", {"bb", "xb", "yy"}, "3 substitution(s)"},
        {{"ab", "ab", "ab"}, ":2,3s/a/-/\r", {"ab", "-b", "-b"}, "2 substitution(s)"},
        {{"abc"}, ":s/q/z/\r", {"abc"}, "0 substitution(s)"},
        // An empty match is replaced once a line.
        {{"abc"}, ":s/x*/-/g\r", {"-abc"}, "1 substitution(s)"},
        {{"abc"}, ":s/$/!/\r", {"abc!"}, "1 substitution(s)"},
        {{"abc"}, ":s/^/> /g\r", {"> abc"}, "1 substitution(s)"},
        // The search goes on after each expansion, never into it.
        {{"aaa"}, ":s/a/&&/g\r", {"aaaaaa"}, "3 substitution(s)"},
        {{"abab"}, ":s/\\(a\\)\\(b\\)/\\2\\1/g\r", {"baba"}, "2 substitution(s)"},
        {{"ab"}, ":s/ab/[\\&]/\r", {"[&]"}, "1 substitution(s)"},
        // No pattern anywhere: the empty pattern matches at column 0.
        {{"abc"}, ":s//x/\r", {"xabc"}, "1 substitution(s)"},
        // With a range, blanks after the s and any delimiter.
        {{"a/a"}, ":1s #a#b#\r", {"b/a"}, "1 substitution(s)"},
        // A missing closing delimiter ends the field at the end.
        {{"abc"}, ":s/b/X\r", {"aXc"}, "1 substitution(s)"},
        {{"abc"}, ":s/bc\r", {"a"}, "1 substitution(s)"},
        // A backslash before the delimiter keeps it in the field and stays
        // there: the expansion copies it. Another delimiter (which needs
        // a range) puts in "/".
        {{"abc"}, ":s/b/x\\/y/\r", {"ax\\/yc"}, "1 substitution(s)"},
        {{"abc"}, ":.s#b#x/y#\r", {"ax/yc"}, "1 substitution(s)"},
        // In the pattern the dialect reads it: with magic a plain "/",
        // without magic a backslash and a "/".
        {{"a/b a\\/b"}, ":s/a\\/b/X/\r", {"X a\\/b"}, "1 substitution(s)"},
        {{"a/b a\\/b"}, ":se nomagic\r:s/a\\/b/X/\r", {"a/b X"}, "1 substitution(s)"},
        // "$" as the last pattern character: one substitution a line.
        {{"aa"}, ":s/a$/b/g\r", {"ab"}, "1 substitution(s)"},
    });
}

// A "$" as the last character of the pattern text stops the line after one
// substitution, even where the pattern could match again at the end of
// the changed line; a "$" anywhere else does not.
TEST(SubstituteCommand, ADollarAtThePatternEndSubstitutesOnceALine) {
    runCases({
        // Without the stop, the empty match at the new line end would be
        // replaced too ("bXX").
        {{"baa"}, ":s/a*$/X/g\r", {"bX"}, "1 substitution(s)"},
        {{"ab", "cd"}, ":%s/.$/&!/g\r", {"ab!", "cd!"}, "2 substitution(s)"},
        // The last character counts, escaped or not.
        {{"$$$"}, ":s/\\$/D/g\r", {"D$$"}, "1 substitution(s)"},
        // A "$" inside the pattern is no stop.
        {{"$a$a"}, ":s/[$]a/X/g\r", {"XX"}, "2 substitution(s)"},
        {{"a$ba$b"}, ":s/a[$]b/X/g\r", {"XX"}, "2 substitution(s)"},
    });
}

TEST(SubstituteCommand, ShortOrEmptyCommandsFailWithoutAMessage) {
    for (const char* keys : {":s/a\r", ":1s  \r"}) {
        SCOPED_TRACE(keys);
        Session s({"a.txt"}, {{"a.txt", "abc\n"}});
        int bells = s.bells();
        s.keys(keys);
        EXPECT_EQ(s.bells(), bells + 1);
        EXPECT_EQ(s.line(0), "abc");
    }
}

TEST(SubstituteCommand, EmptyPatternTakesTheLastSearchAndLeavesIt) {
    Session s({"a.txt"}, {{"a.txt", "banana\n"}});
    s.keys("/an\r");
    s.keys(":s//AN/g\r");
    EXPECT_EQ(s.line(0), "bANANa");
    EXPECT_EQ(std::string(lastSearchPattern), "an");
    s.keys(":s/N/n/\r");
    EXPECT_EQ(std::string(lastSearchPattern), "an");
}

TEST(SubstituteCommand, IgnoreCaseMatchesFoldedAndKeepsTheLinesCapitals) {
    runCases({
        {{"Say HELLO World"}, ":se ic\r:s/hello/bye/\r", {"Say bye World"}, "1 substitution(s)"},
        {{"Say HELLO"}, ":se ic\r:s/HELLO/<&>/\r", {"Say <HELLO>"}, "1 substitution(s)"},
        {{"aAbB"}, ":se ic\r:s/A/x/g\r", {"xxbB"}, "2 substitution(s)"},
    });
}

TEST(SubstituteCommand, AmpersandRepeatsTheLastSubstituteOnTheCursorLine) {
    Session s({"a.txt"}, {{"a.txt", textOf({"a b a b", "a b a b"})}});
    s.keys(":%s/a b/c/\r");
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"c a b", "c a b"}));
    EXPECT_EQ(std::string(repeatSubstituteText), "s/a b/c/");
    s.keys("2G&");
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"c a b", "c c"}));
}

TEST(SubstituteCommand, PrintFlagShowsTheChangedLineAndWaitsForReturn) {
    Session s({"a.txt"}, {{"a.txt", textOf({"first", "a cat", "last"})}});
    s.keys("2G:s/cat/dog/gp\r");
    EXPECT_EQ(s.messageLine(), "Press return to continue");
    bool shown = false;
    for (int row = 0; row < 24; ++row) shown = shown || s.row(row).rfind("a dog", 0) == 0;
    EXPECT_TRUE(shown);
    s.keys("\r");
    EXPECT_EQ(s.line(1), "a dog");
    EXPECT_EQ(s.row(1).substr(0, 5), "a dog");
}

TEST(SubstituteCommand, CursorGoesToTheLastSubstitution) {
    Session s({"a.txt"}, {{"a.txt", textOf({"xa", "b", "yya", "c"})}});
    s.keys(":%s/a/A/\r");
    EXPECT_EQ(s.cursorLine(), 2);
    EXPECT_EQ(s.cursorColumn(), 2);
    // Nothing substituted: the cursor stays.
    s.keys("2G:%s/q/Q/\r");
    EXPECT_EQ(s.cursorLine(), 1);
}

TEST(SubstituteCommand, ALineThatWouldGrowTooLongStopsTheCommand) {
    std::string longLine(530, 'a');
    Session s({"a.txt"}, {{"a.txt", textOf({"ab", longLine, "ab"})}});
    int bells = s.bells();
    s.keys(":%s/a/aa/g\r");
    // The line before it is changed, it and the lines after are not.
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"aab", longLine, "ab"}));
    EXPECT_EQ(s.messageLine(), "Line would be too long");
    EXPECT_EQ(s.bells(), bells + 1);
    // Exactly the limit still fits, one more does not.
    s.keys(":2s/^/bbbbb/\r");
    EXPECT_EQ(s.line(1), "bbbbb" + longLine);
    s.keys(":2s/^/b/\r");
    EXPECT_EQ(s.line(1), "bbbbb" + longLine);
    EXPECT_EQ(s.messageLine(), "Line would be too long");
}

TEST(SubstituteCommand, AnExpansionLongerThanItsBufferIsRefused) {
    // 100 characters matched, each "&" puts them in again: far past 560.
    std::string line(100, 'x');
    Session s({"a.txt"}, {{"a.txt", line + "\n"}});
    s.keys(":s/x*/&&&&&&&/\r");
    EXPECT_EQ(s.line(0), line);
    EXPECT_EQ(s.messageLine(), "Line would be too long");
}

TEST(SubstituteCommand, APatternErrorAbandonsAndChangesNothing) {
    Session s({"a.txt"}, {{"a.txt", "aaa\n"}});
    s.keys(":s/a**/b/\r");
    EXPECT_EQ(s.messageLine(), "nested *?+");
    EXPECT_EQ(s.line(0), "aaa");
    EXPECT_FALSE(modifiedFlag);
    s.keys(":s/a/b/\r");
    EXPECT_EQ(s.line(0), "baa");
    EXPECT_TRUE(modifiedFlag);
}

// A substitute whose pattern fails is what & repeats all the same: & shows
// the error again and changes nothing, instead of running the substitute
// before it.
TEST(SubstituteCommand, APatternErrorStillBecomesWhatAmpersandRepeats) {
    Session s({"a.txt"}, {{"a.txt", textOf({"aaa", "aaa"})}});
    s.keys(":s/a/c/g\r");
    ASSERT_EQ(s.line(0), "ccc");
    s.keys(":s/a**/b/\r");
    EXPECT_EQ(s.messageLine(), "nested *?+");
    EXPECT_EQ(std::string(repeatSubstituteText), "s/a**/b/");
    s.keys("2G&");
    EXPECT_EQ(s.messageLine(), "nested *?+");
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"ccc", "aaa"}));
}

// Undo of s comes from the editing core's undo (u).
TEST(SubstituteCommand, UndoRestoresTheRangeAndRedoesIt) {
    Session s({"a.txt"}, {{"a.txt", textOf({"one a", "two a", "three", "four a"})}});
    s.keys(":2,4s/a/b/\r");
    std::vector<std::string> changed{"one a", "two b", "three", "four b"};
    ASSERT_EQ(s.lines(), changed);
    s.keys("u");
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"one a", "two a", "three", "four a"}));
    s.keys("u");
    EXPECT_EQ(s.lines(), changed);
}

TEST(SubstituteCommand, UndoAfterALineTooLongRestoresTheLinesAlreadyChanged) {
    std::vector<std::string> before{"ab", "cab", std::string(300, 'a'), "ab"};
    Session s({"a.txt"}, {{"a.txt", textOf(before)}});
    s.keys(":%s/a/aa/g\r");
    ASSERT_EQ(s.line(1), "caab");
    s.keys("u");
    EXPECT_EQ(s.lines(), before);
}

TEST(SubstituteCommand, CtrlCStopsHalfwayAndUndoRestoresEveryLine) {
    std::vector<std::string> before(40, "a line");
    Session s({"a.txt"}, {{"a.txt", textOf(before)}});
    EditorCall call;
    call.run(s, [] {
        breakAfterPolls(10);
        return substituteCommand(0, lastLineNo, "", "s/a/A/");
    });
    breakClear();
    int changed = 0;
    for (const std::string& line : s.lines()) changed += line == "A line";
    EXPECT_EQ(changed, 10);
    EXPECT_EQ(s.line(0), "A line");
    EXPECT_EQ(s.line(39), "a line");
    EXPECT_TRUE(modifiedFlag);
    s.keys("u");
    EXPECT_EQ(s.lines(), before);
}

TEST(SubstituteCommand, AnInternalEditSavesNoUndoAndShowsNoCount) {
    Session s({"a.txt"}, {{"a.txt", textOf({"one", "two", "three"})}});
    s.keys("2G2l");
    EditorCall call;
    call.run(s, [] {
        internalEdit = true;
        Outcome result = substituteCommand(0, 1, "", "s/^/\t/");
        internalEdit = false;
        return result;
    });
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"\tone", "\ttwo", "three"}));
    EXPECT_EQ(s.messageLine().find("substitution"), std::string::npos);
    EXPECT_FALSE(modifiedFlag);
    EXPECT_EQ(s.cursorColumn(), 0);
    // Remembered all the same: & repeats the shift's substitution.
    EXPECT_EQ(std::string(repeatSubstituteText), "s/^/\t/");
}

// A line whose new text is no longer than its old one keeps its block: a
// substitute over a whole buffer costs no memory beyond its undo copy
// (none here, run as an internal edit). A longer text gets a block of its
// own, and a line that grew and shrinks again stays right.
TEST(SubstituteCommand, ATextNoLongerThanBeforeIsWrittenInPlace) {
    std::vector<std::string> before;
    for (int i = 0; i < 300; ++i) before.push_back("banana " + std::to_string(i));
    Session s({"a.txt"}, {{"a.txt", textOf(before)}});
    auto substitute = [&](const char* command) {
        EditorCall call;
        call.run(s, [command] {
            internalEdit = true;
            Outcome result = substituteCommand(0, lastLineNo, "", command);
            internalEdit = false;
            return result;
        });
    };
    const std::int64_t untouched = heapUntouchedBytes();
    substitute("s/a/o/g");
    EXPECT_EQ(s.line(7), "bonono 7");
    substitute("s/ono/u/");
    EXPECT_EQ(s.line(299), "buno 299");
    EXPECT_EQ(heapUntouchedBytes(), untouched) << "no line took a new block";
    substitute("s/u/--uuu--/g");
    EXPECT_EQ(s.line(0), "b--uuu--no 0");
    EXPECT_LT(heapUntouchedBytes(), untouched);
    substitute("s/--uuu--/a/");
    EXPECT_EQ(s.line(42), "bano 42");
    EXPECT_TRUE(heapIsConsistent());
    EXPECT_EQ(checkLineList(), nullptr);
}

}  // namespace
}  // namespace zu::test
