// Compiling and matching: where the leftmost match lies and what each group
// reports, case by case through the syntax.
#include <vector>

#include "regex_test_support.h"

namespace zu::test {
namespace {

using MatchTest = RegexTest;

struct MatchCase {
    std::string pattern;
    std::string text;
    Span whole;                // UNSET: no match
    std::vector<Span> groups;  // groups 1, 2, ...; every group not listed must be unset
};

void checkCases(const std::vector<MatchCase>& cases) {
    for (const MatchCase& c : cases) {
        SCOPED_TRACE("pattern \"" + c.pattern + "\" in \"" + c.text + "\"");
        Program program = compile(c.pattern);
        int found = execRegex(program.get(), c.text.c_str());
        ASSERT_EQ(found, c.whole == UNSET ? 0 : 1);
        if (!found) continue;
        EXPECT_EQ(slot(*program, 0, c.text), c.whole);
        for (int n = 1; n < MATCH_SLOTS; ++n) {
            Span expected = n <= static_cast<int>(c.groups.size()) ? c.groups[n - 1] : UNSET;
            EXPECT_EQ(slot(*program, n, c.text), expected) << "group " << n;
        }
    }
}

TEST_F(MatchTest, LiteralsAndAnyCharacter) {
    checkCases({
        {"abc", "xxabcxx", {2, 5}, {}},
        {"abc", "xxab", UNSET, {}},
        {"b", "abcb", {1, 2}, {}},
        {"", "abc", {0, 0}, {}},  // the empty pattern matches at the first position
        {"", "", {0, 0}, {}},
        {"a.c", "xabc", {1, 4}, {}},
        {"a.c", "ac", UNSET, {}},
        {".", "", UNSET, {}},     // "." never takes the end of the text
        {".*", "abc", {0, 3}, {}},
        {".*", "", {0, 0}, {}},
        {"\xe9t\xe9", "\xe9t\xe9", {0, 3}, {}},
    });
}

TEST_F(MatchTest, LineStartAndEndAnywhereInThePattern) {
    checkCases({
        {"^a", "ab", {0, 1}, {}},
        {"^b", "ab", UNSET, {}},
        {"$", "abc", {3, 3}, {}},
        {"$", "", {0, 0}, {}},
        {"b$", "abb", {2, 3}, {}},
        {"a^b", "a^b", UNSET, {}},  // "^" in the middle still means the start
        {"a$b", "a$b", UNSET, {}},
        {"(^|x)a", "xa", {0, 2}, {{0, 1}}},
        {"(^|x)a", "ba", UNSET, {}},
        {"(x|^)a", "ab", {0, 1}, {{0, 0}}},
        {"a$|b", "ab", {1, 2}, {}},
        {"$$", "ab", {2, 2}, {}},
        {"^$", "", {0, 0}, {}},
    });
}

TEST_F(MatchTest, SetsWithTheirBracketDashAndRangeRules) {
    checkCases({
        {"[abc]", "xxb", {2, 3}, {}},
        {"[^abc]", "abd", {2, 3}, {}},
        {"[^a]", "", UNSET, {}},           // the end of the text is in no set
        {"[]a]", "x]", {1, 2}, {}},        // "]" first is a member
        {"[]a]", "xa", {1, 2}, {}},
        {"[]a]", "x", UNSET, {}},
        {"[^]]", "]a", {1, 2}, {}},
        {"[a-]", "x-", {1, 2}, {}},        // "-" before "]" is a member
        {"[-a]", "x-", {1, 2}, {}},        // "-" first is a member
        {"[^-z]", "-za", {2, 3}, {}},
        {"[a-c]", "xxc", {2, 3}, {}},
        {"[a-c]", "d", UNSET, {}},
        {"[a-c-e]", "d", {0, 1}, {}},      // the second range goes on from c
        {"[a-c-e]", "f", UNSET, {}},
        {"[--/]", ".", {0, 1}, {}},        // "-" as a member, then the range from it to "/"
        {"[]-a]", "_", {0, 1}, {}},        // a range from "]"
        {"[b-b]", "b", {0, 1}, {}},
        {"[a-a]", "b", UNSET, {}},
        {"[\xe0-\xff]", "a\xe9", {1, 2}, {}},  // bytes compare unsigned
        {"[a-\xe9]", "\xe0", {0, 1}, {}},
        {"[a-\xe9]", "\xea", UNSET, {}},
        {"[^\x80-\xff]", "\xe9z", {1, 2}, {}},
    });
}

TEST_F(MatchTest, EscapesStandForTheCharacter) {
    checkCases({
        {"a\\.c", "abc a.c", {4, 7}, {}},
        {"\\*", "a*", {1, 2}, {}},
        {"\\\\", "a\\b", {1, 2}, {}},
        {"\\(a\\)", "(a)", {0, 3}, {}},
        {"\\[a]", "[a]", {0, 3}, {}},
        {"\\a", "a", {0, 1}, {}},
        {"\\.*x", "..x", {0, 3}, {}},  // the repetition takes the escaped character
        {"a\\|b", "a|b", {0, 3}, {}},
        {"\\^a", "x^a", {1, 3}, {}},
        {"a\\$", "a$", {0, 2}, {}},
    });
}

TEST_F(MatchTest, GroupsReportTheirPositionsAndTheLastRepetition) {
    checkCases({
        {"(a)(b)(c)", "abc", {0, 3}, {{0, 1}, {1, 2}, {2, 3}}},
        {"(a(b)c)", "xabc", {1, 4}, {{1, 4}, {2, 3}}},
        {"(a)*", "aaa", {0, 3}, {{2, 3}}},
        {"(a|b)*", "abba", {0, 4}, {{3, 4}}},
        {"(ab)+", "ababx", {0, 4}, {{2, 4}}},
        {"(x)?y", "y", {0, 1}, {}},
        {"(a)|(b)", "b", {0, 1}, {UNSET, {0, 1}}},
        {"(a*)b", "aab", {0, 3}, {{0, 2}}},
        {"()", "a", {0, 0}, {{0, 0}}},
        // A group keeps the last time it matched, even when a later
        // repetition of the enclosing item went past it.
        {"((a)|b)*", "ab", {0, 2}, {{1, 2}, {0, 1}}},
        {"(a(b)?)+", "aba", {0, 3}, {{2, 3}, {1, 2}}},
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)", "abcdefghi", {0, 9},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}}},
        {std::string(9, '(') + std::string(9, ')') + "x", "x", {0, 1},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    });
}

TEST_F(MatchTest, AlternativesAreTriedLeftFirst) {
    checkCases({
        {"a|b", "xb", {1, 2}, {}},
        {"ab|a", "ab", {0, 2}, {}},
        {"a|ab", "ab", {0, 1}, {}},   // the first that works, not the longest
        {"(a|ab)c", "abc", {0, 3}, {{0, 2}}},
        {"a|", "b", {0, 0}, {}},
        {"|a", "a", {0, 0}, {}},
        {"(|a)?b", "ab", {0, 2}, {{0, 1}}},
        {"x(a|b|c)y", "xcy", {0, 3}, {{1, 2}}},
        {"(a|b)(c|d)|e", "e", {0, 1}, {}},
    });
}

TEST_F(MatchTest, RepetitionsAreGreedyAndGiveBack) {
    checkCases({
        {"a*", "baaa", {0, 0}, {}},  // leftmost wins over longest
        {"a+", "baaa", {1, 4}, {}},
        {"x*y", "xxxzy", {4, 5}, {}},
        {"a*a", "aaa", {0, 3}, {}},
        {"a+a", "a", UNSET, {}},
        {"a?a", "a", {0, 1}, {}},
        {"a?b", "b", {0, 1}, {}},
        {".*b", "abab", {0, 4}, {}},
        {"[ab]*c", "abac", {0, 4}, {}},
        {"[^c]*c", "abc", {0, 3}, {}},
        {"(ab)*c", "ababc", {0, 5}, {{2, 4}}},
        {"(ab)*abc", "ababc", {0, 5}, {{0, 2}}},
        {"(a|b)+b", "aab", {0, 3}, {{1, 2}}},
        {"(ab)?ab", "ab", {0, 2}, {}},
        // The last character of a literal run is split off for the repetition.
        {"abc*", "abccc", {0, 5}, {}},
        {"abc*", "abd", {0, 2}, {}},
        {"abc*", "acc", UNSET, {}},
        {"abc+", "ab", UNSET, {}},
        {"abc+", "xabcc", {1, 5}, {}},
        {"ab?c", "ac", {0, 2}, {}},
        // The literal after a simple repetition is tried only where its first
        // character stands, but the repetition still gives back to reach it.
        {"a*ab", "aaab", {0, 4}, {}},
        {"a+ab", "aab", {0, 3}, {}},
        {"a+ab", "ab", UNSET, {}},
        {"[a-c]*cd", "abcabcd", {0, 7}, {}},
        {".*x.*x", "axbxcx", {0, 6}, {}},
    });
}

TEST_F(MatchTest, ASimpleRepetitionTriesTheRestOnlyBeforeTheFollowingLiteral) {
    // At every start the star takes the rest of the line and gives it back
    // one character at a time; with no "b" anywhere the literal after it is
    // never tried, so the work is the counting alone (1 + 2 + ... + 150
    // characters) plus a few steps a position. Trying the literal at every
    // give-back would double it.
    std::string text(150, 'a');
    Program program = compile("a*b|z");
    EXPECT_EQ(execRegex(program.get(), text.c_str()), 0);
    EXPECT_LT(matchStepCount(), 150 * 151 / 2 + 150 * 8);
    std::string withB = text + "b";
    ASSERT_EQ(execRegex(program.get(), withB.c_str()), 1);
    EXPECT_EQ(slot(*program, 0, withB), (Span{0, 151}));
}

}  // namespace
}  // namespace zu::test
