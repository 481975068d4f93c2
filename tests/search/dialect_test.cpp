// The editor's pattern dialect: what each typed pattern becomes in engine
// syntax under magic on and off, and what the compiled result finds.
#include <cstring>

#include "regex/regex_test_support.h"
#include "search/pattern_dialect.h"

namespace zu::test {
namespace {

using DialectTest = RegexTest;

std::string translated(const std::string& pattern, bool magicOption, bool literalAnchors = false) {
    magic = magicOption;
    char out[PATTERN_TEXT_SIZE];
    int length = translatePattern(pattern.c_str(), out, literalAnchors);
    if (length < 0) return "<too long>";
    EXPECT_EQ(static_cast<std::size_t>(length), std::strlen(out));
    return out;
}

TEST_F(DialectTest, TranslationTable) {
    struct Case {
        const char* typed;
        bool magic;
        const char* engine;
    };
    const Case cases[] = {
        // magic on: + ? ( ) swap with their backslashed forms.
        {"a+", true, "a\\+"},
        {"a\\+", true, "a+"},
        {"a?", true, "a\\?"},
        {"a\\?", true, "a?"},
        {"a(b)", true, "a\\(b\\)"},
        {"\\(ab\\)\\+", true, "(ab)+"},
        // The other operators are the engine's as they stand.
        {"a.c*", true, "a.c*"},
        {"^a|b$", true, "^a|b$"},
        {"plain", true, "plain"},
        // A backslash before anything else stays, and the next character
        // is looked at on its own: two backslashes and "+" give "\+".
        {"\\.", true, "\\."},
        {"\\\\+", true, "\\+"},
        {"\\*", true, "\\*"},
        // A backslash at the very end means nothing.
        {"ab\\", true, "ab"},
        // Inside a bracket expression nothing changes.
        {"[+?()]", true, "[+?()]"},
        {"[]+]+", true, "[]+]\\+"},
        {"[^]+]+", true, "[^]+]\\+"},
        {"[a\\+]", true, "[a\\+]"},
        {"x[(]y(", true, "x[(]y\\("},
        // An escaped bracket is a literal and opens no set.
        {"\\[a+b]", true, "\\[a\\+b]"},
        // An unclosed set runs to the end (the engine then complains).
        {"[ab(", true, "[ab("},
        // magic off: everything but ^ and $ stands for itself.
        {"a.c", false, "a\\.c"},
        {"^abc$", false, "^abc$"},
        {"+.*()[]?|\\", false, "\\+\\.\\*\\(\\)\\[\\]\\?\\|\\\\"},
        {"a\\+", false, "a\\\\\\+"},
        {"", false, ""},
        {"", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translated(c.typed, c.magic), c.engine) << "typed " << c.typed << " magic " << c.magic;
}

TEST_F(DialectTest, LiteralAnchorsEscapeCaretAndDollarToo) {
    EXPECT_EQ(translated("^", false, true), "\\^");
    EXPECT_EQ(translated("$", false, true), "\\$");
    EXPECT_EQ(translated(".", false, true), "\\.");
    // Every character stands for itself whatever magic says.
    EXPECT_EQ(translated("(", true, true), "\\(");
}

TEST_F(DialectTest, CompiledPatternsFindWhatTheDialectMeans) {
    struct Case {
        const char* typed;
        bool magic;
        const char* text;
        Span whole;
    };
    const Case cases[] = {
        {"a+", true, "xaaa+", {3, 5}},
        {"a\\+", true, "xaaa+", {1, 4}},
        {"a(b)", true, "ab a(b)", {3, 7}},
        {"\\(ab\\)\\+", true, "xababab", {1, 7}},
        {"a|b", true, "xxb", {2, 3}},
        {"a.c", false, "abc a.c", {4, 7}},
        {"a.c", false, "abc", UNSET},
        {"^abc$", false, "abc", {0, 3}},
        {"^abc$", false, "abcd", UNSET},
        {"\\[a+b]", true, "[aab] [a+b]", {6, 11}},
    };
    for (const Case& c : cases) {
        magic = c.magic;
        Program program(compilePattern(c.typed));
        std::string text = c.text;
        Span found = execRegex(program.get(), text.c_str()) ? slot(*program, 0, text) : UNSET;
        EXPECT_EQ(found, c.whole) << c.typed << " magic " << c.magic << " in " << c.text;
    }
}

TEST_F(DialectTest, ATranslationLongerThanThePatternBufferIsRefused) {
    // 64 full stops double to 128 characters with magic off: one too many.
    magic = false;
    EXPECT_EQ(abandonMessage([] { Program program(compilePattern(std::string(64, '.').c_str())); }),
              "regexp too big");
    // 63 fit exactly.
    Program fits(compilePattern(std::string(63, '.').c_str()));
    EXPECT_EQ(execRegex(fits.get(), std::string(63, '.').c_str()), 1);
    magic = true;
    EXPECT_EQ(abandonMessage([] { Program program(compilePattern(std::string(128, 'a').c_str())); }),
              "regexp too big");
    Program longest(compilePattern(std::string(127, 'a').c_str()));
    EXPECT_NE(longest, nullptr);
}

TEST_F(DialectTest, EngineErrorsComeThroughTheDialect) {
    magic = true;
    EXPECT_EQ(abandonMessage([] { Program p(compilePattern("\\(a")); }), "unmatched ()");
    EXPECT_EQ(abandonMessage([] { Program p(compilePattern("*a")); }), "?+* follows nothing");
    // With magic on a lone "(" is a literal and compiles.
    Program literal(compilePattern("(a"));
    EXPECT_EQ(execRegex(literal.get(), "x(a"), 1);
}

}  // namespace
}  // namespace zu::test
