// f, F, t, T and the repeats ; and ,: where they land, what they
// remember, and that the character is always itself.
#include <gtest/gtest.h>

#include "harness/session.h"
#include "base/scope_guard.h"
#include "motion/char_find.h"
#include "motion_test_support.h"
#include "options/option_values.h"
#include "shell/startup.h"

namespace zu::test {
namespace {

struct CharFind : ::testing::Test {
    Session session{{"a.txt"}, {{"a.txt", "ababa\n"}}};

    void expectAt(const std::string& keys, int col, bool bell = false) {
        int bells = session.bells();
        session.keys(keys);
        EXPECT_EQ(session.cursorColumn(), col) << keys;
        EXPECT_EQ(session.bells(), bells + (bell ? 1 : 0)) << keys;
    }
};

TEST_F(CharFind, CountsOccurrencesForwardAndBackward) {
    expectAt("0fa", 2);
    expectAt("02fa", 4);
    expectAt("03fa", 0, true);
    expectAt("$Fb", 3);
    expectAt("$Tb", 4);  // b is next to the cursor: T stays
    expectAt("$2Fb", 1);
    expectAt("$3Fb", 4, true);
}

TEST_F(CharFind, TillStopsNextToTheCharacterAndRepeatsInPlace) {
    expectAt("0tb", 0);  // b is adjacent: no move, yet success
    expectAt(";", 0);
    expectAt("0ta", 1);
    expectAt("$Ta", 3);
    expectAt("0fZ", 0, true);
}

TEST_F(CharFind, SemicolonRepeatsAndCommaReversesWithoutForgetting) {
    expectAt("0fa", 2);
    expectAt(";", 4);
    expectAt(",", 2);
    EXPECT_EQ(lastFindCommand, 'f');
    expectAt("$Fb", 3);
    expectAt(",", 3, true);  // forward from 3 there is no b
    expectAt("0,", 1);       // forward for b from 0
    expectAt(";", 1, true);  // F again: nothing before column 1
    EXPECT_EQ(lastFindCommand, 'F');
    EXPECT_EQ(lastFindChar, 'b');
}

TEST_F(CharFind, AFailedFindIsRememberedToo) {
    expectAt("0fq", 0, true);
    EXPECT_EQ(lastFindCommand, 'f');
    EXPECT_EQ(lastFindChar, 'q');
}

TEST(CharFindFresh, RepeatsFailBeforeAnyFind) {
    Session s({"a.txt"}, {{"a.txt", "abc\n"}});
    int bells = s.bells();
    s.keys(";,");
    EXPECT_EQ(s.bells(), bells + 2);
}

TEST(CharFindSpecial, PatternCharactersAreFoundAsThemselves) {
    const std::string line = "x.y*z[w^v$u\\t|s+r(q";
    for (char c : std::string(".*[^$\\|+(")) {
        for (const char* magicSetting : {":se magic\r", ":se nomagic\r"}) {
            Session s({"a.txt"}, {{"a.txt", line + "\n"}});
            s.keys(magicSetting);
            char before = magic;
            s.keys(std::string("0f") + c);
            EXPECT_EQ(s.cursorColumn(), static_cast<int>(line.find(c))) << c << " " << magicSetting;
            EXPECT_EQ(magic, before) << c;
            // Backward too.
            s.keys(std::string("$F") + c);
            EXPECT_EQ(s.cursorColumn(), static_cast<int>(line.find(c))) << c;
        }
    }
}

TEST(CharFindSpecial, CaseAlwaysCountsAndMagicSurvivesAFailure) {
    Session s({"a.txt"}, {{"a.txt", "aAbB\n"}});
    s.keys(":se ic\r");
    s.keys("0fB");
    EXPECT_EQ(s.cursorColumn(), 3);
    s.keys(":se nomagic\r0fQ");
    EXPECT_FALSE(magic);
    s.keys(":se magic\r0fQ");
    EXPECT_TRUE(magic);
}

TEST(ScopedValueTest, RestoresWhenTheCommandIsAbandoned) {
    bool option = true;
    try {
        ScopedValue off(option, false);
        EXPECT_FALSE(option);
        throw CommandAbandoned{};
    } catch (const CommandAbandoned&) {
    }
    EXPECT_TRUE(option);
}

// The form with a fixed value afterwards ends with that value, whatever the
// place held before, on the normal way out and on an abandoned one.
TEST(ScopedValueTest, FixedValueAfterwardsOnEveryWayOut) {
    for (bool abandon : {false, true}) {
        std::int16_t state = 5;
        try {
            ScopedValue<std::int16_t> quiet(state, 1, 0);
            EXPECT_EQ(state, 1);
            if (abandon) throw CommandAbandoned{};
        } catch (const CommandAbandoned&) {
        }
        EXPECT_EQ(state, 0) << (abandon ? "abandoned" : "normal");
    }
}

}  // namespace
}  // namespace zu::test
