// Which view the locale and ZUCHARSET give, and the character tables that
// come with the character view.
#include "platform/character_set.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace zu {
namespace {

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the callers here
    // pass literals.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // what getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty old_ means the variable was not set at all, which differs from set to an empty
        // text, so it is removed rather than emptied.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
        // Puts the character locale back too, so that one taken during a case does not reach the
        // next test.
        std::setlocale(LC_CTYPE, "C");
    }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Values count only as spelt here: "UTF-8" is unknown while "utf8" is taken. An unknown value
// falls back to the locale just as an empty one does, but only the unknown one is reported.
TEST(CharacterSet, ZucharsetNamesTheViewOrLeavesItToTheLocale) {
    struct Case {
        std::optional<std::string> value;
        CharacterSetChoice choice;
        bool unknown;
    };
    const Case cases[] = {
        {std::nullopt, CharacterSetChoice::fromLocale, false},
        {"", CharacterSetChoice::fromLocale, false},
        {"cp437", CharacterSetChoice::bytes, false},
        {"utf8", CharacterSetChoice::characters, false},
        {"UTF-8", CharacterSetChoice::fromLocale, true},
        {"latin1", CharacterSetChoice::fromLocale, true},
    };
    for (const Case& c : cases) {
        ScopedEnv env("ZUCHARSET", c.value);
        EXPECT_EQ(characterSetChoice(), c.choice) << c.value.value_or("(unset)");
        EXPECT_EQ(characterSetChoiceUnknown(), c.unknown) << c.value.value_or("(unset)");
    }
}

TEST(CharacterSet, TheCharacterViewNeedsAUtf8LocaleOrZucharset) {
    struct Case {
        const char* locale;
        std::optional<std::string> zucharset;
        bool characters;
    };
    // A known ZUCHARSET wins in both directions: cp437 gives bytes under a UTF-8 locale, and utf8
    // gives characters under C. "nonsense" leaves the locale to decide.
    const Case cases[] = {
        {"C", std::nullopt, false},
        {"POSIX", std::nullopt, false},
        {"C.UTF-8", std::nullopt, true},
        {"C.UTF-8", "cp437", false},
        {"C", "utf8", true},
        {"C.UTF-8", "utf8", true},
        {"C.UTF-8", "nonsense", true},
    };
    for (const Case& c : cases) {
        // LC_ALL overrides LC_CTYPE and LANG, so the settings of whoever runs the tests do not
        // matter.
        ScopedEnv all("LC_ALL", c.locale);
        ScopedEnv env("ZUCHARSET", c.zucharset);
        EXPECT_EQ(takeCharacterTables(), c.characters) << c.locale << " " << c.zucharset.value_or("(unset)");
    }
}

TEST(CharacterSet, WidthsAndCasesComeFromTheTables) {
    ScopedEnv all("LC_ALL", "C.UTF-8");
    ScopedEnv env("ZUCHARSET", std::nullopt);
    // The lookups below need the tables, so the test stops here without them.
    ASSERT_TRUE(takeCharacterTables());
    struct Case {
        char32_t c;
        int cells;
    };
    // A combining accent takes no cell of its own, and control characters give -1 rather than a
    // width.
    const Case widths[] = {
        {U'a', 1}, {U'\u00E9', 1}, {U'\u65E5', 2}, {U'\U0001F600', 2}, {U'\u0301', 0}, {U'\u0007', -1},
        {U'\u0085', -1},
    };
    for (const Case& w : widths) EXPECT_EQ(characterCells(w.c), w.cells) << static_cast<unsigned>(w.c);
    EXPECT_EQ(characterToUpper(U'\u00E9'), U'\u00C9');
    EXPECT_EQ(characterToLower(U'\u00C9'), U'\u00E9');
    // A character without case comes back unchanged.
    EXPECT_EQ(characterToUpper(U'\u65E5'), U'\u65E5');
    EXPECT_TRUE(characterIsUpper(U'\u00C9'));
    EXPECT_TRUE(characterIsLower(U'\u00E9'));
    EXPECT_TRUE(characterIsAlphanumeric(U'\u00EF'));
    EXPECT_TRUE(characterIsAlphanumeric(U'\u65E5'));
    EXPECT_FALSE(characterIsAlphanumeric(U'\u2014'));  // an em dash
}

}  // namespace
}  // namespace zu
