// Programs that read their text by characters, each pattern beside what the
// same pattern finds read by bytes: "." and sets take whole characters,
// repetitions give back whole characters, no match begins or ends inside a
// character, and a letter outside ASCII may match its other case.
#include "harness/character_tables.h"
#include <clocale>
#include <cstdlib>
#include <vector>

#include "platform/character_set.h"
#include "regex_test_support.h"

namespace zu::test {
namespace {

// Two bytes, three bytes, four bytes (a wide character and an emoji).
#define E_ACUTE "\xC3\xA9"          // é
#define E_GRAVE "\xC3\xA8"          // è
#define E_ACUTE_UPPER "\xC3\x89"    // É
#define NICHI "\xE6\x97\xA5"        // 日, two cells wide
#define HON "\xE6\x9C\xAC"          // 本
#define GRIN "\xF0\x9F\x98\x80"     // 😀

// The character tables of a UTF-8 locale, as the editor takes them where
// the terminal draws characters, for the case of letters outside ASCII.
class CharacterMatchTest : public RegexTest {
protected:
    void SetUp() override {
        RegexTest::SetUp();
        ASSERT_TRUE(tables.taken());
    }

private:
    Utf8CharacterTables tables;
};

constexpr PatternReading BY_BYTES{false, false};
constexpr PatternReading BY_CHARACTERS{true, false};
constexpr PatternReading FOLDING{true, true};

Span matchIn(const std::string& pattern, const std::string& text, PatternReading reading) {
    Program program(compileRegex(pattern.c_str(), reading));
    if (!execRegex(program.get(), text.c_str())) return UNSET;
    return slot(*program, 0, text);
}

struct ReadingCase {
    std::string pattern;
    std::string text;
    Span byCharacters;
    Span byBytes;  // what the byte view has always found
};

void checkBothReadings(const std::vector<ReadingCase>& cases) {
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE("pattern \"" + c.pattern + "\" in \"" + c.text + "\"");
        EXPECT_EQ(matchIn(c.pattern, c.text, BY_CHARACTERS), c.byCharacters) << "by characters";
        EXPECT_EQ(matchIn(c.pattern, c.text, BY_BYTES), c.byBytes) << "by bytes";
    }
}

TEST_F(CharacterMatchTest, AnyCharacterTakesAWholeCharacter) {
    checkBothReadings({
        {"a.b", "a" E_ACUTE "b", {0, 4}, UNSET},
        {"a.b", "a" NICHI "b", {0, 5}, UNSET},
        {"a.b", "a" GRIN "b", {0, 6}, UNSET},
        {"a..b", "a" E_ACUTE "b", UNSET, {0, 4}},
        {"^.$", GRIN, {0, 4}, UNSET},
        // A byte that starts no character is a character of its own.
        {"a.b", "a\xFF" "b", {0, 3}, {0, 3}},
        {"a.b", "a\x80" "b", {0, 3}, {0, 3}},
        {"a.b", "a\xC3" "b", {0, 3}, {0, 3}},  // a first byte that nothing continues
        {"a..b", "a\xE6\x97" "b", {0, 4}, {0, 4}},  // a character cut short is two bytes of none
        {".$", "a" E_ACUTE, {1, 3}, {2, 3}},
        {".", "", UNSET, UNSET},
    });
}

TEST_F(CharacterMatchTest, SetsListCharactersRangesAndNegations) {
    checkBothReadings({
        {"[" E_ACUTE E_GRAVE "]", "x" E_GRAVE, {1, 3}, {1, 2}},
        {"[" NICHI HON "]", "x" HON, {1, 4}, {1, 2}},
        {"x[" NICHI HON "]y", "x" HON "y", {0, 5}, UNSET},
        // Ranges by character value: à-ÿ, 一-龯 (the common ideographs).
        {"[\xC3\xA0-\xC3\xBF]", "Z\xC3\xB4", {1, 3}, {1, 2}},
        {"^[\xC3\xA0-\xC3\xBF]$", "\xC3\x9F", UNSET, UNSET},  // ß lies below à
        {"[\xE4\xB8\x80-\xE9\xBE\xAF]+", "ab\xE4\xB8\xAD\xE6\x96\x87" "cd", {2, 8}, {2, 8}},
        // Ranges whose ends differ in their first byte, or in their length.
        {"[\xC3\xBF-\xC4\x81]", "x\xC4\x80", {1, 3}, {1, 2}},
        {"[\xC3\xA0-" NICHI "]", "x\xE0\xA4\x85", {1, 4}, {1, 2}},
        {"[\xF0\x9F\x98\x80-\xF0\x9F\x98\x82]", "a\xF0\x9F\x98\x81", {1, 5}, {1, 2}},
        // A negated set takes one whole character that it does not list.
        {"[^a]", "a" E_ACUTE "a", {1, 3}, {1, 2}},
        {"[^" E_ACUTE "]", E_ACUTE E_GRAVE "x", {2, 4}, {3, 4}},
        {"[^" E_ACUTE "]$", E_ACUTE, UNSET, UNSET},
        {"[^" E_ACUTE "]", E_ACUTE "\xE9\xBE\x9C", {2, 5}, {2, 3}},  // é is U+E9, 龜 begins with E9
        {"[^a]", "", UNSET, UNSET},
        // "]" and "-" keep their places; a range goes on from a range's end.
        {"[]" E_ACUTE "]", "x]", {1, 2}, {1, 2}},
        {"[" E_ACUTE "-]", "x-", {1, 2}, {1, 2}},
        {"[a-c-" E_ACUTE "]", "!\xC3\xA0", {1, 3}, {1, 2}},
        // A byte that starts no character matches that byte only where it
        // is no part of a character.
        {"[\xFF]", "a\xFF" "b", {1, 2}, {1, 2}},
        {"[\x80-\xBF]", E_ACUTE "\x80", {2, 3}, {1, 2}},
        {"[\xC3]", E_ACUTE, UNSET, {0, 1}},
    });
}

TEST_F(CharacterMatchTest, RepetitionsTakeAndGiveBackWholeCharacters) {
    checkBothReadings({
        {"x.*y", "x" E_ACUTE NICHI GRIN "y!", {0, 11}, {0, 11}},
        {"x.*y", "ax" NICHI "yb" NICHI "y", {1, 11}, {1, 11}},
        // A repetition after a character of several bytes repeats all of it.
        {E_ACUTE "*", E_ACUTE E_ACUTE "a", {0, 4}, {0, 2}},
        {E_ACUTE "+", "x" E_ACUTE E_ACUTE "y", {1, 5}, {1, 3}},
        {E_ACUTE "*x", "ax", {1, 2}, UNSET},  // none of them at all
        {"a" E_ACUTE "+", "a" E_ACUTE E_ACUTE, {0, 5}, {0, 3}},
        {NICHI "?" HON, HON, {0, 3}, UNSET},
        {"\\" E_ACUTE "*x", E_ACUTE E_ACUTE "x", {0, 5}, {2, 5}},
        {"[" E_ACUTE E_GRAVE "]*x", E_ACUTE E_GRAVE E_ACUTE "x", {0, 7}, {0, 7}},
        {"[^x]*" NICHI, "ab" NICHI "c" NICHI "d", {0, 9}, {0, 9}},
        {".*" E_ACUTE, "a" E_ACUTE "b" E_ACUTE "c", {0, 6}, {0, 6}},
        // Giving back stops between characters: the set of lone
        // continuation bytes never takes the end of the é.
        {"x.*[\x80-\xBF]", "x" E_ACUTE, UNSET, {0, 3}},
        {"x.+[\x80-\xBF]", "x" E_ACUTE "\x80", {0, 4}, {0, 4}},
        {"(" NICHI HON ")+", NICHI HON NICHI HON, {0, 12}, {0, 12}},
    });
}

TEST_F(CharacterMatchTest, NoMatchBeginsOrEndsInsideACharacter) {
    checkBothReadings({
        // Tried at every position (it may match the empty string), at the
        // positions whose first byte a match can begin with, and at those
        // of a first literal byte.
        {"[^a]?$", E_ACUTE, {0, 2}, {1, 2}},
        {"[^a]$", NICHI, {0, 3}, {2, 3}},
        {".$", GRIN, {0, 4}, {3, 4}},
        {"." E_ACUTE, E_ACUTE E_ACUTE, {0, 4}, {1, 4}},
        {NICHI, "x" NICHI, {1, 4}, {1, 4}},
        // A byte of the pattern that starts no character, as a literal:
        // only a byte of the text that starts none either.
        {"\xA9", E_ACUTE, UNSET, {1, 2}},
        {"\xA9", "a\xA9", {1, 2}, {1, 2}},
        {E_ACUTE "\xA9", E_ACUTE "\xA9", {0, 3}, {0, 3}},
        {"\xC3", E_ACUTE, UNSET, {0, 1}},
        {"\xC3" ".", E_ACUTE, UNSET, {0, 2}},
        {"\xC3" "x", "\xC3" "x", {0, 2}, {0, 2}},
        {"\xA9+", "a\xA9\xA9" E_ACUTE, {1, 3}, {1, 3}},
        {"\\\xA9", E_ACUTE "\xA9", {2, 3}, {1, 2}},
    });
}

TEST_F(CharacterMatchTest, FoldingMatchesTheOtherCaseOutsideAscii) {
    struct Case {
        std::string pattern;
        std::string text;
        Span folding;
        Span notFolding;
    };
    const Case cases[] = {
        {E_ACUTE, E_ACUTE_UPPER, {0, 2}, UNSET},
        {E_ACUTE_UPPER, "x" E_ACUTE, {1, 3}, UNSET},
        {"t" E_ACUTE "t" E_ACUTE, "l'" "t" E_ACUTE_UPPER "t" E_ACUTE, {2, 8}, UNSET},
        {E_ACUTE_UPPER "*x", E_ACUTE E_ACUTE_UPPER "x", {0, 5}, {2, 5}},
        {"[" E_ACUTE "]", E_ACUTE_UPPER, {0, 2}, UNSET},
        {"[\xC3\xA0-\xC3\xBF]", "\xC3\x80", {0, 2}, UNSET},  // À in à-ÿ
        {"[^" E_ACUTE "]", E_ACUTE_UPPER "x", {2, 3}, {0, 2}},
        {"\xD0\xB4", "\xD0\x94", {0, 2}, UNSET},  // Cyrillic д and Д
        {NICHI, NICHI, {0, 3}, {0, 3}},  // no case at all
        // ASCII is the callers' to fold, in pattern and text alike.
        {"a", "A", UNSET, UNSET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pattern \"" + c.pattern + "\" in \"" + c.text + "\"");
        EXPECT_EQ(matchIn(c.pattern, c.text, FOLDING), c.folding);
        EXPECT_EQ(matchIn(c.pattern, c.text, BY_CHARACTERS), c.notFolding);
    }
}

TEST_F(CharacterMatchTest, RangesAreCheckedByCharacterValue) {
    // ÿ-à runs backwards as characters; as bytes it is C3, then A0 to C3
    // after the BF (counted from the byte before the dash), then A0.
    EXPECT_EQ(abandonMessage([] { compileRegex("[\xC3\xBF-\xC3\xA0]", BY_CHARACTERS); }), "invalid [] range");
    EXPECT_EQ(abandonMessage([] { compileRegex("[\xC3\xBF-\xC3\xA0]", BY_BYTES); }), "<not abandoned>");
    EXPECT_EQ(abandonMessage([] { compileRegex("[" E_ACUTE, BY_CHARACTERS); }), "unmatched []");
}

TEST_F(CharacterMatchTest, HardPatternsByCharactersStayWithinTheLimits) {
    // Plain backtracking would never finish these; the memory of failures
    // holds by characters as it does by bytes.
    std::string text;
    for (int k = 0; k < 280; ++k) text += E_ACUTE;
    EXPECT_EQ(matchIn("(" E_ACUTE "+)+b", text, BY_CHARACTERS), UNSET);
    EXPECT_EQ(matchIn("(.|" E_ACUTE ")+b", text, BY_CHARACTERS), UNSET);
    EXPECT_EQ(matchIn("(.+)+$", text, BY_CHARACTERS), (Span{0, 560}));

    // The longest line copy the editor hands over, 560 characters of one
    // byte each, by groups that each take one character by characters.
    std::string line(560, 'a');
    Program program(compileRegex("(((((((((.)))))))))*$", BY_CHARACTERS));
    ASSERT_EQ(execRegex(program.get(), line.c_str()), 1);
    EXPECT_EQ(slot(*program, 0, line), (Span{0, 560}));
    EXPECT_EQ(slot(*program, 9, line), (Span{559, 560}));
}

}  // namespace
}  // namespace zu::test
