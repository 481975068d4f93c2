// The small text helpers: deleting in place, case conversion, the rotating
// number and key-label areas, the match copy and leading blanks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text_test_support.h"

namespace zu::test {
namespace {

using TextHelpersTest = TextStoreTest;

// Runs the text helpers on small tables of input and checks both the value returned and the memory
// left behind. Helpers that edit in place get a local array, because the string literals in the
// tables can't be written to. Numbers and key labels come back as pointers into reused areas, so
// those tests compare addresses as well as text and rely on the fixture resetting textLayerState
// before each test.
TEST_F(TextHelpersTest, DeleteCharsAt) {
    struct Case {
        const char* text;
        std::int16_t n;
        std::int16_t index;
        Outcome result;
        const char* after;
    };
    const Case cases[] = {
        {"abcd\n", 2, 1, Outcome::done, "ad\n"},
        {"abcd\n", 1, 0, Outcome::done, "bcd\n"},
        {"abcd\n", 1, 3, Outcome::done, "abc\n"},
        {"ab\n", 2, 1, Outcome::done, "a"},          // up to the NUL: the newline goes too
        {"abcd\n", 0, 1, Outcome::done, "abcd\n"},
        {"abcd\n", -1, 1, Outcome::failed, "abcd\n"},
        {"\n", 1, 0, Outcome::failed, "\n"},          // an empty line has nothing to delete
        {"\n", 0, 0, Outcome::done, "\n"},
        {"ab\n", 5, 0, Outcome::failed, "ab\n"},      // past the end is refused, not read
    };
    for (const Case& c : cases) {
        char text[16];
        std::strcpy(text, c.text);
        EXPECT_EQ(deleteCharsAt(c.n, text, c.index), c.result) << c.text << " n " << c.n << " at " << c.index;
        // Compared after refusals too: a failed call must leave the text exactly as it was.
        EXPECT_STREQ(text, c.after) << c.text << " n " << c.n << " at " << c.index;
    }
}

TEST_F(TextHelpersTest, ConvertCaseChangesOnlyAsciiLetters) {
    struct Case {
        const char* text;
        LetterCase to;
        const char* after;
    };
    // The characters @ [ ` { sit just outside A-Z and a-z in ASCII, so a range that is off by one
    // would change them. Bytes above 127 stay as they are, even beside a letter that changes.
    const Case cases[] = {
        {"Hello, World 09@[`{\n", LetterCase::lower, "hello, world 09@[`{\n"},
        {"Hello, World 09@[`{\n", LetterCase::upper, "HELLO, WORLD 09@[`{\n"},
        {"mIxEd", LetterCase::upper, "MIXED"},
        {"mIxEd", LetterCase::lower, "mixed"},
        {"\xc4\xe4z", LetterCase::upper, "\xc4\xe4Z"},
        {"", LetterCase::lower, ""},
    };
    for (const Case& c : cases) {
        char text[32];
        std::strcpy(text, c.text);
        // EXPECT_EQ on char pointers compares addresses: the conversion returns its own argument,
        // not a copy.
        EXPECT_EQ(convertCase(text, c.to), text);
        EXPECT_STREQ(text, c.after) << c.text << (c.to == LetterCase::lower ? " to lower" : " to upper");
    }
}

TEST_F(TextHelpersTest, NumbersFormatInDecimal) {
    const std::pair<std::int16_t, const char*> shorts[] = {{0, "0"}, {7, "7"}, {-1, "-1"}, {32767, "32767"}, {-32768, "-32768"}};
    for (const auto& [n, text] : shorts) EXPECT_STREQ(formatNumber(n), text);
    // The lowest value is written as a subtraction because 2147483648 doesn't fit a 32-bit int, so
    // negating it wouldn't be an int constant.
    const std::pair<std::int32_t, const char*> longs[] = {
        {0, "0"}, {123456, "123456"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
    for (const auto& [n, text] : longs) EXPECT_STREQ(formatLong(n), text);
}

// Four-digit numbers take five bytes each, so the tenth would end exactly at
// the end of the 50-byte area: that is already too far, and it wraps.
TEST_F(TextHelpersTest, NumberAreaWrapsAndOverwritesTheOldestResults) {
    const char* results[20];
    for (int k = 0; k < 20; ++k) results[k] = formatNumber(static_cast<std::int16_t>(1001 + k));
    EXPECT_EQ(results[9], results[0]);
    EXPECT_EQ(results[18], results[0]);
    for (int k = 0; k < 20; ++k) {
        const std::string own = std::to_string(1001 + k);
        // Nine results fit, so calls 9 and 18 both start at the front again. After call 19 the
        // first two places hold calls 18 and 19 and the other seven hold calls 11 to 17; calls 0
        // to 10 have lost their text.
        if (k >= 11)
            EXPECT_EQ(results[k], own) << "call " << k;
        else
            EXPECT_NE(results[k], own) << "call " << k << " should have been overwritten";
    }
}

TEST_F(TextHelpersTest, NumberAndLongAreasAreSeparate) {
    const char* count = formatNumber(12);
    // Twenty results of seven bytes each, 140 in all, would run over the 12 if both formatters
    // shared the 50-byte area.
    for (int k = 0; k < 20; ++k) formatLong(100000 + k);
    EXPECT_STREQ(count, "12");
}

TEST_F(TextHelpersTest, KeyLabels) {
    // Codes below 32 show as ^ and the character 64 higher: 27 gives 91, which is [. Where char is
    // signed, '\xe9' is negative and must still not be taken for a control code.
    const std::pair<char, const char*> cases[] = {
        {27, "^["}, {1, "^A"}, {0, "^@"}, {31, "^_"}, {'a', "a"}, {' ', " "}, {127, "\x7f"}, {'\xe9', "\xe9"},
    };
    for (const auto& [c, label] : cases) EXPECT_STREQ(keyLabel(c), label) << static_cast<int>(c);
}

TEST_F(TextHelpersTest, TenKeyLabelsStayValidAtOnce) {
    const char* labels[11];
    for (int k = 0; k < 11; ++k) labels[k] = keyLabel(static_cast<char>(k + 1));
    // Starts at 1 because the eleventh label reuses the first place, so labels[0] now reads ^K
    // rather than ^A.
    for (int k = 1; k < 11; ++k) EXPECT_EQ(labels[k], std::string("^") + static_cast<char>('A' + k)) << k;
    EXPECT_EQ(labels[10], labels[0]);
}

TEST_F(TextHelpersTest, MatchCopyCutsAt560AndDropsTheNewline) {
    struct Case {
        std::string text;
        std::string copy;
    };
    // The last three rows surround the limit: 559 characters fit whole, 560 fit with only the
    // newline dropped, and 600 are cut.
    const Case cases[] = {
        {"abc\n", "abc"},
        {"\n", ""},
        {"no newline", "no newline"},
        {std::string(600, 'x') + "\n", std::string(560, 'x')},
        {std::string(559, 'x') + "\n", std::string(559, 'x')},
        {std::string(560, 'x') + "\n", std::string(560, 'x')},
    };
    for (const Case& c : cases) EXPECT_EQ(matchCopy(c.text.c_str()), c.copy) << c.text.size() << " bytes";
}

TEST_F(TextHelpersTest, MatchCopyFoldedFollowsIgnoreCase) {
    ic = false;
    EXPECT_STREQ(matchCopyFolded("Find ME\n"), "Find ME");
    ic = true;
    EXPECT_STREQ(matchCopyFolded("Find ME\n"), "find me");
}

TEST_F(TextHelpersTest, LeadingBlanksOfTheCursorLine) {
    const std::pair<const char*, const char*> cases[] = {
        {" \t x\n", " \t "}, {"abc\n", ""}, {"   \n", "   "}, {"\n", ""}, {"\t\tb c\n", "\t\t"},
    };
    for (const auto& [line, blanks] : cases) {
        heapReleaseAll();
        buildBuffer({std::string(line, std::strlen(line) - 1)});
        char buffer[16];
        // The filler shows whether leadingBlanks writes its own terminator; without one, even the
        // empty result would read as # characters.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(leadingBlanks(buffer), buffer);
        EXPECT_STREQ(buffer, blanks) << line;
    }
}

TEST_F(TextHelpersTest, ResetStartsTheAreasAgain) {
    const char* first = formatNumber(5);
    const char* label = keyLabel('a');
    // These two calls move both areas past their first place, so getting the first addresses back
    // below can only come from the reset.
    formatNumber(6);
    keyLabel('b');
    textLayerState = {};
    EXPECT_EQ(formatNumber(7), first);
    EXPECT_EQ(keyLabel('c'), label);
}

}  // namespace
}  // namespace zu::test
