// Input mode in a buffer shown by characters: a character typed as several
// bytes goes in whole, Backspace and ^W take back whole characters, R
// overwrites one character with one whatever their bytes, and the cursor,
// the wrap margin, maps, "." and undo all see whole characters.
#include <gtest/gtest.h>

#include "edit_test_support.h"
#include "text/key_table.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

const std::string ESC_KEY(1, ESC);
const std::string E_ACUTE = "\xC3\xA9";          // é, two bytes
const std::string EURO = "\xE2\x82\xAC";         // €, three bytes
const std::string NICHI = "\xE6\x97\xA5";        // 日, three bytes, two cells
const std::string HON = "\xE6\x9C\xAC";          // 本
const std::string GO = "\xE8\xAA\x9E";           // 語
const std::string GRIN = "\xF0\x9F\x98\x80";     // 😀, four bytes, two cells
const std::string E_MARK = "e\xCC\x81";          // e and a joining acute
const std::string O_UMLAUT = "\xC3\xB6";         // ö

void checkTyping(const std::vector<TypingCase>& cases) {
    for (const TypingCase& c : cases) {
        EditSession e(c.before, CHARACTER_VIEW);
        Session& s = e.session;
        s.keys(c.keys);
        EXPECT_EQ(s.lines(), c.after) << c.name;
        EXPECT_EQ(s.cursorLine(), c.line) << c.name;
        EXPECT_EQ(s.cursorColumn(), c.col) << c.name;
        EXPECT_EQ(registerTexts(insertRegister), c.typed) << c.name;
        EXPECT_EQ(checkLineList(), nullptr) << c.name;
        s.keys("u");
        EXPECT_EQ(s.lines(), c.before) << c.name << ": u";
        s.keys("u");
        EXPECT_EQ(s.lines(), c.after) << c.name << ": u u";
    }
}

TEST(CharacterInput, TypedCharactersGoInWhole) {
    checkTyping({
        {"i of characters of two to four bytes", {"x"}, "i" + E_ACUTE + EURO + NICHI + GRIN + ESC_KEY,
         {E_ACUTE + EURO + NICHI + GRIN + "x"}, 0, 8, {E_ACUTE + EURO + NICHI + GRIN}},
        {"a after a wide character", {NICHI + "x"}, "a" + E_ACUTE + ESC_KEY, {NICHI + E_ACUTE + "x"}, 0, 3,
         {E_ACUTE}},
        {"A after a four-byte character", {GRIN}, "A" + EURO + ESC_KEY, {GRIN + EURO}, 0, 4, {EURO}},
        {"a letter and its mark typed one after the other", {"x"}, "a" + E_MARK + ESC_KEY, {"x" + E_MARK}, 0, 1,
         {E_MARK}},
        {"a break after a character", {E_ACUTE + EURO}, "a\r" + ESC_KEY, {E_ACUTE, EURO}, 1, 0, {"\n"}},
        {"^V takes a character whole", {"x"}, "a\x16" + NICHI + ESC_KEY, {"x" + NICHI}, 0, 1, {NICHI}},
        {"Backspace takes back a character", {"x"}, "A" + NICHI + HON + "\b" + ESC_KEY, {"x" + NICHI}, 0, 1,
         {NICHI}},
        {"Backspace over two-, three- and four-byte characters", {"x"},
         "A" + E_ACUTE + EURO + GRIN + "\b\b" + ESC_KEY, {"x" + E_ACUTE}, 0, 1, {E_ACUTE}},
        {"Backspace takes a letter and its mark", {"x"}, "A" + E_MARK + "\b" + ESC_KEY, {"x"}, 0, 0, {""}},
        {"^W takes a word of letters outside ASCII", {"x"}, "A h" + E_ACUTE + "llo w" + O_UMLAUT + "rld\x17" + ESC_KEY,
         {"x h" + E_ACUTE + "llo "}, 0, 8, {" h" + E_ACUTE + "llo "}},
        {"^W takes a word of wide characters", {"x"}, "A " + NICHI + HON + GO + "\x17" + ESC_KEY, {"x "}, 0, 1,
         {" "}},
    });
}

TEST(CharacterInput, TheCursorStandsAfterTheCharacterTyped) {
    EditSession e({"x"}, CHARACTER_VIEW);
    Session& s = e.session;
    // The cell after a wide character is two on from its start.
    s.keys("i" + NICHI + GRIN);
    EXPECT_EQ(s.cursorScreenCol(), 4);
    s.keys(E_ACUTE);
    EXPECT_EQ(s.cursorScreenCol(), 5);
    EXPECT_EQ(s.rowText(0), NICHI + GRIN + E_ACUTE + "x");
    s.keys("\b");
    EXPECT_EQ(s.cursorScreenCol(), 4);
    s.keys(ESC_KEY);
    EXPECT_EQ(s.cursorColumn(), 3);
    EXPECT_EQ(s.cursorScreenCol(), 2);
}

TEST(CharacterInput, ReplaceModeOverwritesWholeCharacters) {
    checkTyping({
        {"R over wide characters", {NICHI + HON + GO}, "Rab" + ESC_KEY, {"ab" + GO}, 0, 1, {"ab"}},
        {"R with characters of more bytes", {"abc"}, "R" + E_ACUTE + GRIN + ESC_KEY, {E_ACUTE + GRIN + "c"}, 0, 2,
         {E_ACUTE + GRIN}},
        {"R grows at the end", {NICHI}, "Rxy" + ESC_KEY, {"xy"}, 0, 1, {"xy"}},
        {"R over a letter and its mark", {E_MARK + "x"}, "R" + EURO + ESC_KEY, {EURO + "x"}, 0, 0, {EURO}},
        {"Backspace gives the old character back", {NICHI + HON + GO}, "Rab\b" + ESC_KEY, {"a" + HON + GO}, 0, 0,
         {"a"}},
        {"Backspace after growing", {E_ACUTE}, "Rxyz\b\b" + ESC_KEY, {"x"}, 0, 0, {"x"}},
        {"^W gives the word back", {NICHI + HON + " " + GO}, "R" + E_ACUTE + O_UMLAUT + "\x17z" + ESC_KEY,
         {"z" + HON + " " + GO}, 0, 0, {"z"}},
        {"a break in place of a wide character", {E_ACUTE + " " + NICHI + "x"}, "WR\r" + ESC_KEY,
         {E_ACUTE + " ", "x"}, 1, 0, {"\n"}},
        {"typing after the break", {NICHI + HON + "x"}, "R\ry" + ESC_KEY, {"", "yx"}, 1, 0, {"\n", "y"}},
    });
}

// What R overwrote goes to the unnamed register whole, for u to give back.
TEST(CharacterInput, ReplaceKeepsWhatItOverwroteWhole) {
    struct Case {
        const char* name;
        std::string before;
        std::string keys;
        Lines overwritten;
    };
    const std::vector<Case> cases = {
        {"two ASCII over two wide", NICHI + HON + GO, "Rab" + ESC_KEY, {NICHI + HON}},
        {"two wide over ASCII", "abcd", "R" + NICHI + HON + ESC_KEY, {"ab"}},
        {"past the end", E_ACUTE + EURO, "Rwxyz" + ESC_KEY, {E_ACUTE + EURO}},
        {"after a Backspace", NICHI + HON + GO, "Rab\bc" + ESC_KEY, {NICHI + HON}},
        {"a break over a character", E_ACUTE + NICHI + "x", "R\ry" + ESC_KEY, {E_ACUTE + NICHI}},
    };
    for (const Case& c : cases) {
        EditSession e({c.before}, CHARACTER_VIEW);
        e.session.keys(c.keys);
        EXPECT_EQ(registerTexts(unnamedRegister), c.overwritten) << c.name;
    }
}

TEST(CharacterInput, RepeatCountsCharacters) {
    struct Case {
        const char* name;
        Lines before;
        std::string keys;
        Lines after;
    };
    const std::vector<Case> cases = {
        // "." of R overwrites as many characters as R typed: two, not the
        // four bytes they took.
        {"R then .", {"abcdef"}, "R" + E_ACUTE + E_ACUTE + ESC_KEY + ".", {E_ACUTE + E_ACUTE + E_ACUTE + "def"}},
        {"a then . puts after the character", {"x"}, "a" + NICHI + ESC_KEY + ".", {"x" + NICHI + NICHI}},
        {"i then .", {"x"}, "i" + E_ACUTE + ESC_KEY + ".", {E_ACUTE + E_ACUTE + "x"}},
        {"s then .", {NICHI + " " + HON + GO}, "s" + GRIN + ESC_KEY + "W.", {GRIN + " " + GRIN + GO}},
    };
    for (const Case& c : cases) {
        EditSession e(c.before, CHARACTER_VIEW);
        e.session.keys(c.keys);
        EXPECT_EQ(e.session.lines(), c.after) << c.name;
    }
}

TEST(CharacterInput, MapsAndAbbreviationsSeeWholeCharacters) {
    EditSession e({""}, CHARACTER_VIEW);
    Session& s = e.session;
    // A map whose keys end with a character of several bytes; its one
    // Backspace takes back the character typed before it.
    keyTableAdd(inputMaps, "", (E_ACUTE + E_ACUTE).c_str(), "!");
    s.keys("a" "x" + E_ACUTE + E_ACUTE + "y" + ESC_KEY);
    EXPECT_EQ(s.line(0), "x!y");
    s.keys(":ab " + NICHI + HON + " " + GO + "\r");
    s.keys("A " + NICHI + HON + " " + ESC_KEY);
    EXPECT_EQ(s.line(0), "x!y " + GO + " ");
}

// wm measures the line in cells: a wide character takes two.
TEST(CharacterInput, TheWrapMarginCountsCells) {
    for (int wide : {33, 34}) {
        EditSession e({""}, CHARACTER_VIEW);
        Session& s = e.session;
        s.keys(":se wm=10\r");
        std::string word;
        for (int i = 0; i < wide; ++i) word += NICHI;
        // "aa " and the word: its last cell is column 2 + 2 * wide; past
        // column 70 the word moves.
        s.keys("aaa " + word + ESC_KEY);
        if (wide == 33) EXPECT_EQ(s.lines(), Lines{"aa " + word}) << wide;
        else EXPECT_EQ(s.lines(), (Lines{"aa", word})) << wide;
    }
}

// The line limit of typing counts the cells and the bytes as the reader
// counts them, 512 for each: a character outside ASCII takes at least as
// many bytes as cells, so the bytes end the line first, and what was typed
// can be written and read back.
TEST(CharacterInput, TheTypedLineLimitKeepsALineThatReadsBack) {
    struct Case {
        std::string character;
        int kept;  // characters in the line when the run ends
    };
    // 170 wide ones take 510 bytes, so a 171st goes in; 256 é make 512.
    for (const Case& c : {Case{NICHI, 171}, Case{"\xC3\xA9", 256}}) {
        std::string keys;
        for (int i = 0; i < 300; ++i) keys += c.character;
        EditSession e({""}, CHARACTER_VIEW);
        Session& s = e.session;
        s.keys("a" + keys + ESC_KEY);
        const auto length = static_cast<std::size_t>(c.kept) * c.character.size();
        EXPECT_EQ(s.line(0), keys.substr(0, length));
        EXPECT_EQ(s.row(23).substr(0, 13), "Line too long");
        s.keys("\r");
        EXPECT_EQ(s.cursorColumn(), static_cast<int>(length - c.character.size()));
        s.keys(":w\r:e!\r");
        EXPECT_EQ(s.line(0), keys.substr(0, length)) << "read back";
        EXPECT_EQ(s.lineCount(), 1);
    }
}

}  // namespace
}  // namespace zu::test
