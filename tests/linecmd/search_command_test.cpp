// The / and ? commands, n and N, and what the search finds with the
// options magic, ic and ws.
#include "linecmd/search.h"
#include "harness/counted_break.h"
#include "platform/break_signal.h"
#include "search_test_support.h"
#include "options/option_values.h"
#include "shell/startup.h"

namespace zu::test {
namespace {

struct Found {
    int line;
    int col;
};

// Each case: a buffer, where the cursor starts, the keys of one search,
// and where the cursor ends up (-1 for "not found").
struct SearchCase {
    std::vector<std::string> lines;
    int line;
    int col;
    std::string keys;
    Found found;
};

void runCases(const std::vector<SearchCase>& cases, const std::string& setup = "") {
    for (const SearchCase& c : cases) {
        Session s({"a.txt"}, {{"a.txt", textOf(c.lines)}});
        s.keys(setup + cursorTo(c.line, c.col));
        s.keys(c.keys);
        SCOPED_TRACE(setup + " " + c.keys);
        if (c.found.line < 0) {
            EXPECT_EQ(s.messageLine(), "Pattern not found");
            EXPECT_EQ(s.cursorLine(), c.line);
            EXPECT_EQ(s.cursorColumn(), c.col);
        } else {
            EXPECT_EQ(s.cursorLine(), c.found.line);
            EXPECT_EQ(s.cursorColumn(), c.found.col);
        }
    }
}

TEST(SearchCommand, MagicDialect) {
    runCases({
        {{"----", "aaa a+"}, 0, 0, "/a+\r", {1, 4}},
        {{"----", "xx aaa"}, 0, 0, "/a\\+\r", {1, 3}},
        {{"----", "ab a(b)"}, 0, 0, "/a(b)\r", {1, 3}},
        {{"----", "ab xabab"}, 0, 0, "/\\(ab\\)\\+$\r", {1, 4}},
        {{"----", "c b a"}, 0, 0, "/a|b\r", {1, 2}},
        {{"----", "abc", "a.c"}, 0, 0, "/a\\.c\r", {2, 0}},
        {{"----", "x[y]"}, 0, 0, "/\\[y]\r", {1, 1}},
    });
}

TEST(SearchCommand, MagicOffTakesEverythingButTheAnchorsLiterally) {
    runCases({
        {{"----", "abc", "xa.c"}, 0, 0, "/a.c\r", {2, 1}},
        {{"----", "abcd", "abc"}, 0, 0, "/^abc$\r", {2, 0}},
        {{"----", "a*b", "aab"}, 0, 0, "/a*b\r", {1, 0}},
    },
             ":se nomagic\r");
}

TEST(SearchCommand, WrapsRoundTheBufferUnlessWsIsOff) {
    // The text stands only before the cursor on the cursor line.
    std::vector<SearchCase> wrapping = {
        {{"one", "target here", "two"}, 1, 7, "/target\r", {1, 0}},
        {{"one", "here target", "two"}, 1, 2, "?target\r", {1, 5}},
        // Backward from line 0 to the last line.
        {{"one", "two", "last"}, 0, 0, "?last\r", {2, 0}},
    };
    runCases(wrapping);
    std::vector<SearchCase> stopping = wrapping;
    for (SearchCase& c : stopping) c.found = {-1, -1};
    runCases(stopping, ":se nows\r");
}

TEST(SearchCommand, FindsOnTheCursorLineAndInOtherLines) {
    runCases({
        // Forward starts after the cursor, backward before it.
        {{"xx ab ab"}, 0, 3, "/ab\r", {0, 6}},
        {{"xx ab ab"}, 0, 6, "?ab\r", {0, 3}},
        // Backward finds the last match in a line above.
        {{"ab ab ab", "xx"}, 1, 1, "?ab\r", {0, 6}},
        // A forward search from the last character of a line starts in the
        // next line, and the start line comes last, searched whole.
        {{"ab", "xb"}, 0, 1, "/b\r", {1, 1}},
        {{"ab", "cd"}, 0, 1, "/a\r", {0, 0}},
    });
}

TEST(SearchCommand, CaretCountsOnlyAtColumnZero) {
    runCases({
        // Backward to a line "aa" above: the match at column 0.
        {{"aa", "x", "y"}, 2, 0, "?^a\r", {0, 0}},
        // Forward from the middle of a line, the rest of that line does not
        // count as a line start.
        {{"aab", "b", "ab"}, 0, 0, "/^a\r", {2, 0}},
        {{"xb", "b"}, 0, 0, "/^b\r", {1, 0}},
        // Only the first alternative is anchored, so the matcher finds "b$"
        // further on in "xb"; that match does not count either, both ways,
        // while one at column 0 does, whichever alternative made it.
        {{"aab", "xb", "x"}, 0, 1, "/^a|b$\r", {0, 0}},
        {{"aab", "xb", "b"}, 0, 1, "/^a|b$\r", {2, 0}},
        {{"aab", "xb", "x"}, 2, 0, "?^a|b$\r", {0, 0}},
        {{"aab", "xb"}, 1, 1, "?^a|b$\r", {0, 0}},
        // n and N walk by the same rule.
        {{"aab", "xb", "x"}, 2, 0, "/^a|b$\rn", {0, 0}},
        {{"aab", "xb", "x"}, 2, 0, "/^a|b$\rN", {0, 0}},
        // So does a pattern address.
        {{"aab", "xb", "x"}, 0, 1, ":/^a|b$/\r", {0, 0}},
    });
}

// From line 1 column 0 nothing else counts, so the search wraps round to
// where it started: found, the cursor stays, no message and no bell. With
// ws off it never gets back there.
TEST(SearchCommand, ACaretPatternFoundOnlyAtTheStartWrapsBackToIt) {
    Session s({"a.txt"}, {{"a.txt", textOf({"aab", "xb"})}});
    int bells = s.bells();
    s.keys("/^a|b$\r");
    EXPECT_EQ(s.cursorLine(), 0);
    EXPECT_EQ(s.cursorColumn(), 0);
    EXPECT_EQ(s.messageLine(), "/^a|b$");
    EXPECT_EQ(s.bells(), bells);
    s.keys(":se nows\rn");
    EXPECT_EQ(s.messageLine(), "Pattern not found");
    EXPECT_EQ(s.cursorLine(), 0);
    EXPECT_EQ(s.bells(), bells);  // -2: no bell
}

// The search an operator reads after its letter: the match "b$" makes in
// "xb" is no target, forward or backward.
TEST(SearchCommand, ACaretPatternAfterAnOperatorCountsOnlyAtColumnZero) {
    struct OperatorCase {
        std::vector<std::string> before;
        int line;
        int col;
        std::string keys;
        std::vector<std::string> after;
    };
    const OperatorCase cases[] = {
        {{"aab", "xb", "yyy"}, 2, 1, "d?^a|b$?\r", {"yy"}},
        {{"aab", "xb", "b"}, 0, 1, "d/^a|b$/\r", {"a", "b"}},
    };
    for (const OperatorCase& c : cases) {
        SCOPED_TRACE(c.keys);
        Session s({"a.txt"}, {{"a.txt", textOf(c.before)}});
        s.keys(cursorTo(c.line, c.col) + c.keys);
        EXPECT_EQ(s.lines(), c.after);
    }
}

TEST(SearchCommand, IgnoreCaseFoldsBothSidesAndKeepsThePattern) {
    Session s({"a.txt"}, {{"a.txt", textOf({"----", "abc", "xaBc"})}});
    s.keys(":se ic\r");
    s.keys("/ABC\r");
    EXPECT_EQ(s.cursorLine(), 1);
    s.keys("n");
    EXPECT_EQ(s.cursorLine(), 2);
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_EQ(std::string(lastSearchPattern), "ABC");
    EXPECT_EQ(s.messageLine(), "/ABC");
}

TEST(SearchCommand, EmptyPatternRepeatsTheLastOneAndShowsIt) {
    Session s({"a.txt"}, {{"a.txt", textOf({"ab", "xb", "yb", "zz"})}});
    int bells = s.bells();
    s.keys("/\r");
    EXPECT_EQ(s.messageLine(), "No previous pattern");
    EXPECT_EQ(s.bells(), bells);  // -2: no bell
    s.keys("/b\r");
    EXPECT_EQ(s.cursorLine(), 0);
    EXPECT_EQ(s.cursorColumn(), 1);
    s.keys("/\r");
    EXPECT_EQ(s.cursorLine(), 1);
    EXPECT_EQ(s.messageLine(), "/b");
    s.keys("?\r");
    EXPECT_EQ(s.cursorLine(), 0);
    EXPECT_EQ(s.messageLine(), "?b");
}

TEST(SearchCommand, NGoesTheSameWayAndCapitalNTheOther) {
    Session s({"a.txt"}, {{"a.txt", textOf({"k0", "k1", "k2", "k3", "k4"})}});
    s.keys("3G?k\r");
    EXPECT_EQ(s.cursorLine(), 1);
    s.keys("n");
    EXPECT_EQ(s.cursorLine(), 0);
    EXPECT_EQ(s.messageLine(), "?k");
    s.keys("N");
    EXPECT_EQ(s.cursorLine(), 1);
    EXPECT_EQ(s.messageLine(), "/k");
    s.keys("N");
    EXPECT_EQ(s.cursorLine(), 2);
    EXPECT_EQ(lastSearchDirection, '?');
}

TEST(SearchCommand, ARememberedPatternIsCutAtTheOtherDirectionCharacter) {
    Session s({"a.txt"}, {{"a.txt", textOf({"a", "xa/b", "a/b", "y"})}});
    s.keys("4G?a/b\r");
    EXPECT_EQ(s.cursorLine(), 2);
    EXPECT_EQ(std::string(lastSearchPattern), "a/b");
    // Forward, "/" ends the pattern: only "a" is looked for, and remembered.
    s.keys("1GN");
    EXPECT_EQ(s.cursorLine(), 1);
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_EQ(std::string(lastSearchPattern), "a");
}

TEST(SearchCommand, AnEscapedDelimiterStaysInThePattern) {
    Session s({"a.txt"}, {{"a.txt", textOf({"----", "a b", "a/b"})}});
    s.keys("/a\\/b\r");
    EXPECT_EQ(s.cursorLine(), 2);
}

TEST(SearchCommand, ZSuffixPlacesTheWindowAroundTheFoundLine) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 200; ++i) lines.push_back("line " + std::to_string(i));
    for (const char* placement : {".", "-", ""}) {
        SCOPED_TRACE(placement);
        std::vector<std::string> expected;
        {
            Session typed({"a.txt"}, {{"a.txt", textOf(lines)}});
            typed.keys(std::string("120z") + (placement[0] ? placement : "\r"));
            for (int row = 0; row < 24; ++row) expected.push_back(typed.row(row));
        }
        Session searched({"a.txt"}, {{"a.txt", textOf(lines)}});
        searched.keys(std::string("/line 120/z") + placement + "\r");
        EXPECT_EQ(searched.cursorLine(), 119);
        for (int row = 0; row < 24; ++row) EXPECT_EQ(searched.row(row), expected[row]) << "row " << row;
    }
}

TEST(SearchCommand, MalformedZSuffixFailsAndOtherSuffixesAreIgnored) {
    Session s({"a.txt"}, {{"a.txt", textOf({"----", "xx target"})}});
    int bells = s.bells();
    s.keys("/target/zq\r");
    EXPECT_EQ(s.bells(), bells + 1);
    EXPECT_EQ(s.cursorLine(), 0);
    s.keys("/target/e\r");
    EXPECT_EQ(s.cursorLine(), 1);
    EXPECT_EQ(s.cursorColumn(), 3);
}

TEST(SearchCommand, APatternErrorIsShownAndTheEditorGoesOn) {
    Session s({"a.txt"}, {{"a.txt", textOf({"----", "aa"})}});
    s.keys("/a**\r");
    EXPECT_EQ(s.messageLine(), "nested *?+");
    EXPECT_EQ(s.cursorLine(), 0);
    s.keys("/a\r");
    EXPECT_EQ(s.cursorLine(), 1);
}

TEST(SearchAddress, PatternAddressesFindLinesAndAreNotRemembered) {
    Session s({"a.txt"}, {{"a.txt", textOf({"alpha", "beta", "gamma", "beta two"})}});
    s.keys(":/beta/\r");
    EXPECT_EQ(s.cursorLine(), 1);
    s.keys(":/beta\r");  // the closing delimiter may be missing
    EXPECT_EQ(s.cursorLine(), 3);
    s.keys(":?alpha?\r");
    EXPECT_EQ(s.cursorLine(), 0);
    EXPECT_EQ(std::string(lastSearchPattern), "");
    int bells = s.bells();
    s.keys(":/nowhere/\r");
    EXPECT_EQ(s.bells(), bells + 1);
    EXPECT_EQ(s.cursorLine(), 0);
    // As part of a range.
    s.keys(":/beta/,/gamma/s/a/A/g\r");
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"alpha", "betA", "gAmmA", "beta two"}));
}

TEST(SearchCommand, CtrlCAbandonsALongSearch) {
    std::vector<std::string> lines(200, "nothing to find");
    Session s({"a.txt"}, {{"a.txt", textOf(lines)}});
    s.keys("5G3l");
    EditorCall call;
    int abandoned = 0;
    call.run(s, [&abandoned] {
        breakAfterPolls(20);
        char pattern[] = "absent";
        try {
            searchCommand('/', pattern);
        } catch (const CommandAbandoned&) {
            ++abandoned;
            throw;
        }
        return Outcome::done;
    });
    breakClear();
    EXPECT_EQ(abandoned, 1);
    EXPECT_LT(pollsLetThrough, 0);
    EXPECT_EQ(s.cursorLine(), 4);
    EXPECT_EQ(s.cursorColumn(), 3);
    // The editor goes on.
    s.keys("/find\r");
    EXPECT_EQ(s.cursorLine(), 4);
    EXPECT_EQ(s.cursorColumn(), 11);
}

}  // namespace
}  // namespace zu::test
