// Searching a buffer shown by characters: matches within a line either way
// begin only where characters begin, the program kept for the g prefix
// answers only for the view it was compiled in, and the searches, the g
// prefix and the substitute of a whole editor step over whole characters
// where the byte view steps over bytes.
#include "harness/character_tables.h"
#include <clocale>
#include <cstdlib>

#include "harness/session.h"
#include "options/option_values.h"
#include "platform/character_set.h"
#include "regex/regex_test_support.h"
#include "search/global_pattern.h"
#include "search/text_search.h"
#include "text/text_view.h"

namespace zu::test {
namespace {

#define E_ACUTE "\xC3\xA9"        // é
#define E_ACUTE_UPPER "\xC3\x89"  // É
#define NICHI "\xE6\x97\xA5"      // 日
#define HON "\xE6\x9C\xAC"        // 本
#define GRIN "\xF0\x9F\x98\x80"   // 😀

// The engine with the character tables of a UTF-8 locale; each case says
// the view the buffer is in.
class CharacterSearchTest : public RegexTest {
protected:
    void SetUp() override {
        RegexTest::SetUp();
        ASSERT_TRUE(tables.taken());
    }
    void TearDown() override {
        bufferView = TextView::bytes;
        ic = false;
        releaseGlobalPattern();
        RegexTest::TearDown();
    }

private:
    Utf8CharacterTables tables;
};

TEST_F(CharacterSearchTest, MatchInLineStartsOnlyWhereCharactersStart) {
    struct Case {
        const char* pattern;
        const char* text;
        int direction;
        int column;
        int foundByCharacters;
        int lengthByCharacters;  // forward only
        int foundByBytes;
        int lengthByBytes;
    };
    const Case cases[] = {
        // Backward: the last match at or before the column.
        {".", "a" E_ACUTE NICHI, -1, 5, 3, 0, 5, 0},
        {".", "a" E_ACUTE NICHI, -1, 2, 1, 0, 2, 0},
        {"[^x]", NICHI NICHI, -1, 4, 3, 0, 4, 0},
        {E_ACUTE, "x" E_ACUTE E_ACUTE, -1, 3, 3, 0, 3, 0},
        {"." NICHI, GRIN NICHI NICHI, -1, 7, 4, 0, 6, 0},
        // Forward from a column where a character starts.
        {"[^a]", "a" E_ACUTE, 1, 1, 1, 2, 1, 1},
        {".*", "a" NICHI, 1, 1, 1, 3, 1, 3},
        {".$", "a" GRIN, 1, 1, 1, 4, 4, 1},
        {NICHI, "a" E_ACUTE NICHI, 1, 1, 3, 3, 3, 3},
    };
    for (const Case& c : cases) {
        for (TextView view : {TextView::characters, TextView::bytes}) {
            bufferView = view;
            bool chars = view == TextView::characters;
            Program program(compilePattern(c.pattern));
            std::int16_t length = -7;
            std::int16_t found = matchInLine(c.direction, c.text, static_cast<std::int16_t>(c.column), program.get(), length);
            SCOPED_TRACE(std::string(c.pattern) + " in \"" + c.text + "\" dir " + std::to_string(c.direction) +
                         " from " + std::to_string(c.column) + (chars ? " by characters" : " by bytes"));
            EXPECT_EQ(found, chars ? c.foundByCharacters : c.foundByBytes);
            if (c.direction == 1) {
                EXPECT_EQ(length, chars ? c.lengthByCharacters : c.lengthByBytes);
            }
        }
    }
}

TEST_F(CharacterSearchTest, TheKeptGlobalProgramAnswersOnlyForItsView) {
    // The same pattern and options in turn in both views: "^.$" is one
    // character of two bytes only by characters.
    for (int round = 0; round < 2; ++round) {
        bufferView = TextView::bytes;
        EXPECT_FALSE(lineMatchesGlobalPattern("^.$", E_ACUTE "\n"));
        bufferView = TextView::characters;
        EXPECT_TRUE(lineMatchesGlobalPattern("^.$", E_ACUTE "\n"));
    }
}

TEST_F(CharacterSearchTest, IgnoreCaseFoldsLettersOutsideAsciiOnlyByCharacters) {
    ic = true;
    bufferView = TextView::characters;
    EXPECT_TRUE(lineMatchesGlobalPattern(E_ACUTE_UPPER "t" E_ACUTE, "l'" E_ACUTE "T" E_ACUTE_UPPER "\n"));
    bufferView = TextView::bytes;
    EXPECT_FALSE(lineMatchesGlobalPattern(E_ACUTE_UPPER "t" E_ACUTE, "l'" E_ACUTE "T" E_ACUTE_UPPER "\n"));
    ic = false;
    bufferView = TextView::characters;
    EXPECT_FALSE(lineMatchesGlobalPattern(E_ACUTE_UPPER "t" E_ACUTE, "l'" E_ACUTE "T" E_ACUTE_UPPER "\n"));
}

// The whole editor on a file of valid UTF-8, in either view.
struct EditorCase {
    const char* name;
    std::string text;  // the file
    std::string keys;  // after the version screen
    int columnByCharacters;  // -1: not looked at
    int columnByBytes;
    std::string firstLineByCharacters;  // empty: the file's first line unchanged
    std::string firstLineByBytes;
};

std::string firstLineOf(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(CharacterSearchEditor, SearchesGlobalAndSubstituteStepByCharacters) {
    const std::string line = "x" E_ACUTE "y" NICHI "z" GRIN "w\n";
    const EditorCase cases[] = {
        {"forward", line, "/.z\r", 4, 6, "", ""},
        {"forward from a wide character", NICHI HON "\n", "/.\r", 3, 1, "", ""},
        {"backward", line, "$?.y\r", 1, 2, "", ""},
        {"backward from the end", NICHI HON "\n", "$?.\r", 0, 4, "", ""},
        {"again", "a" E_ACUTE "b" E_ACUTE "\n", "/[^ab]\rn", 4, 2, "", ""},
        {"ignoring case", "x" E_ACUTE "\n", ":se ic\r/" E_ACUTE_UPPER "\r", 1, 0, "", ""},
        {"substitute", NICHI E_ACUTE "\n", ":s/./X/g\r", -1, -1, "XX", "XXXXX"},
        {"substitute of a set", "a" E_ACUTE "b" NICHI "\n", ":s/[" E_ACUTE NICHI "]/-/g\r", -1, -1, "a-b-",
         "a--b---"},
        {"global", E_ACUTE "\nab\n" NICHI "\n", ":g/^.$/d\r", -1, -1, "ab", ""},
    };
    for (const EditorCase& c : cases) {
        for (const char* charset : {"utf8", "cp437"}) {
            SCOPED_TRACE(std::string(c.name) + " in " + charset);
            SessionSetup setup;
            setup.args = {"a.txt"};
            setup.files = {{"a.txt", c.text}};
            setup.environment["ZUCHARSET"] = charset;
            Session s(setup);
            s.keys(c.keys);
            bool chars = std::string(charset) == "utf8";
            int column = chars ? c.columnByCharacters : c.columnByBytes;
            if (column >= 0) {
                EXPECT_EQ(s.cursorColumn(), column);
            }
            std::string expected = chars ? c.firstLineByCharacters : c.firstLineByBytes;
            EXPECT_EQ(s.line(0), expected.empty() ? firstLineOf(c.text) : expected);
        }
    }
}

}  // namespace
}  // namespace zu::test
