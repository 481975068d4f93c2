// The matcher on hard inputs: patterns whose backtracking would grow
// exponentially, texts long enough to nest the recursion deeply, and
// Ctrl-Break during a long match.
#include "platform/break_signal.h"
#include "platform/platform_test_hooks.h"
#include "regex_test_support.h"

namespace zu::test {
namespace {

using MatcherLimitsTest = RegexTest;

TEST_F(MatcherLimitsTest, NestedRepetitionsDoNotBacktrackExponentially) {
    struct Case {
        const char* pattern;
        std::string text;
        Span whole;
    };
    const std::string a22(22, 'a');
    const std::string a300(300, 'a');
    const Case cases[] = {
        {"(a+)+b", a22, UNSET},
        {"(a|aa)+c", a22, UNSET},
        {"(a*a)+b", a22, UNSET},
        {"((a|a)(a|a))+b", a22, UNSET},
        // Long enough that plain backtracking would never finish. (Patterns
    // starting with a repetition are no test here: their required literal
    // turns these texts away at once.)
        {"(a+)+b", a300, UNSET},
        {"(a|aa)+c", a300, UNSET},
        {"(.*a)+x", a300 + "y", UNSET},
        // The memory of failures never turns a match into a failure.
        {"(a+)+b", a300 + "b", {0, 301}},
        {"(a|aa)+c", a300 + "c", {0, 301}},
        {"(a*a)*(b|ab)", a300 + "b", {0, 301}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern + std::string(" on ") + std::to_string(c.text.size()));
        EXPECT_EQ(firstMatch(c.pattern, c.text), c.whole);
        // 22 characters would take tens of millions of steps by plain
        // backtracking; the remembered failures keep it far below.
        if (c.text.size() == a22.size()) {
            EXPECT_LT(matchStepCount(), 2'000'000);
        }
    }
}

TEST_F(MatcherLimitsTest, GroupsStayRightWhenFailuresAreRemembered) {
    // Many steps pass before the memory of failures starts; the group still
    // reports its last repetition.
    std::string text = std::string(200, 'a') + "b";
    Program program = compile("(a|aa)+b");
    ASSERT_EQ(execRegex(program.get(), text.c_str()), 1);
    EXPECT_EQ(slot(*program, 0, text), (Span{0, 201}));
    EXPECT_EQ(slot(*program, 1, text), (Span{199, 200}));
}

TEST_F(MatcherLimitsTest, ALongestEditorLineOfGroupRepetitionsMatches) {
    // The longest line copy the editor hands over is 560 characters.
    std::string text(560, 'a');
    Program program = compile("(((((((((a)))))))))*$");
    ASSERT_EQ(execRegex(program.get(), text.c_str()), 1);
    EXPECT_EQ(slot(*program, 0, text), (Span{0, 560}));
    EXPECT_EQ(slot(*program, 9, text), (Span{559, 560}));
}

TEST_F(MatcherLimitsTest, RecursionTooDeepForTheStackIsRefusedNotCrashed) {
    std::string text = std::string(200000, 'a') + "b";
    Program program = compile("(a)*b");
    EXPECT_EQ(abandonMessage([&] { execRegex(program.get(), text.c_str()); }), "regexp too complex");
    // The matcher is usable again afterwards.
    std::string shortText = "aab";
    ASSERT_EQ(execRegex(program.get(), shortText.c_str()), 1);
    EXPECT_EQ(slot(*program, 1, shortText), (Span{1, 2}));
}

TEST_F(MatcherLimitsTest, SimpleRepetitionsOverHugeTextsNeedNoDeepRecursion) {
    std::string text = std::string(200000, 'a') + "x";
    EXPECT_EQ(firstMatch(".*x", text), (Span{0, 200001}));
    EXPECT_EQ(firstMatch("a*ax$", text), (Span{0, 200001}));
}

struct BreakTaken {};

class MatcherBreakTest : public RegexTest {
protected:
    void TearDown() override {
        breakClear();
        setBreakAction(nullptr);
        RegexTest::TearDown();
    }
};

TEST_F(MatcherBreakTest, ALongMatchHeedsCtrlBreak) {
    setBreakAction([] { throw BreakTaken{}; });
    std::string text(20000, 'y');
    Program program = compile("[x]");
    breakRaise();
    EXPECT_THROW(execRegex(program.get(), text.c_str()), BreakTaken);
    EXPECT_FALSE(breakPending());
    // Without a break the same search simply fails.
    EXPECT_EQ(execRegex(program.get(), text.c_str()), 0);
}

TEST_F(MatcherBreakTest, ARunawayBacktrackIsInterruptedToo) {
    setBreakAction([] { throw BreakTaken{}; });
    // More steps than one poll interval even with failures remembered.
    std::string text(3000, 'a');
    Program program = compile("(a|aa)+c");
    breakRaise();
    EXPECT_THROW(execRegex(program.get(), text.c_str()), BreakTaken);
}

TEST_F(MatcherBreakTest, ManyShortMatchesHeedCtrlBreakToo) {
    // Each call takes far fewer steps than one poll interval, as the calls
    // of a backward search or of a substitute with g do; together they
    // still reach the poll.
    setBreakAction([] { throw BreakTaken{}; });
    Program program = compile("b");
    breakRaise();
    int calls = 0;
    EXPECT_THROW(
        for (; calls < 100000; ++calls) execRegex(program.get(), "aaab"), BreakTaken);
    EXPECT_LT(calls, 100000);
}

}  // namespace
}  // namespace zu::test
