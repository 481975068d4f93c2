// The edits of a buffer shown by characters: x, X, D, the operators with
// character motions, p and P, s and the change operator, r, ~ and J work
// on whole characters of two, three and four bytes, wide ones and a letter
// with a mark that joins it, and leave the cursor on a character's first
// byte; u gives the line back.
#include <gtest/gtest.h>

#include "edit_test_support.h"
#include "linecmd/file_list.h"

namespace zu::test {
namespace {

const std::string E_ACUTE = "\xC3\xA9";          // é, two bytes
const std::string EURO = "\xE2\x82\xAC";         // €, three bytes
const std::string NICHI = "\xE6\x97\xA5";        // 日, three bytes, two cells
const std::string HON = "\xE6\x9C\xAC";          // 本
const std::string GRIN = "\xF0\x9F\x98\x80";     // 😀, four bytes, two cells
const std::string E_MARK = "e\xCC\x81";          // e and a joining acute
const std::string MIXED = E_ACUTE + EURO + NICHI + GRIN + E_MARK;  // 2 3 3 4 3 bytes

struct EditCase {
    const char* name;
    Lines before;
    std::string keys;  // from line 0, column 0
    Lines after;
    int col;         // the cursor afterwards, on line 0
    Lines register_;  // the unnamed register afterwards
};

// The edit, then u: the line as it was.
void checkEdits(const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
        EditSession e(c.before, CHARACTER_VIEW);
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter(c.keys), 0) << c.name;
        EXPECT_EQ(s.lines(), c.after) << c.name;
        EXPECT_EQ(s.cursorLine(), 0) << c.name;
        EXPECT_EQ(s.cursorColumn(), c.col) << c.name;
        EXPECT_EQ(registerTexts(unnamedRegister), c.register_) << c.name;
        EXPECT_EQ(e.bellsAfter("u"), 0) << c.name;
        EXPECT_EQ(s.lines(), c.before) << c.name << ": u";
    }
}

TEST(CharacterEdits, DeleteTakesWholeCharacters) {
    checkEdits({
        {"x on a two-byte character", {E_ACUTE + "a"}, "x", {"a"}, 0, {E_ACUTE}},
        {"x on a three-byte character", {EURO + "a"}, "x", {"a"}, 0, {EURO}},
        {"x on a wide character", {NICHI + "a"}, "x", {"a"}, 0, {NICHI}},
        {"x on a four-byte character", {GRIN + "a"}, "x", {"a"}, 0, {GRIN}},
        {"x takes the mark with its letter", {E_MARK + "a"}, "x", {"a"}, 0, {E_MARK}},
        {"3x counts characters", {MIXED}, "3x", {GRIN + E_MARK}, 0, {E_ACUTE + EURO + NICHI}},
        {"x cut at the line end", {"a " + E_ACUTE + EURO}, "W9x", {"a "}, 1, {E_ACUTE + EURO}},
        {"x on the last character steps back onto a character's start", {E_ACUTE + NICHI}, "$x", {E_ACUTE}, 0,
         {NICHI}},
        {"X takes the character before", {E_ACUTE + EURO + NICHI}, "$X", {E_ACUTE + NICHI}, 2, {EURO}},
        {"2X", {"a" + E_ACUTE + GRIN + NICHI}, "$2X", {"a" + NICHI}, 1, {E_ACUTE + GRIN}},
        {"D from a character", {"a " + E_ACUTE + EURO}, "WD", {"a "}, 1, {E_ACUTE + EURO}},
        {"d$ with a wide last character", {"a " + EURO + NICHI}, "Wd$", {"a "}, 1, {EURO + NICHI}},
        {"dl", {NICHI + "x"}, "dl", {"x"}, 0, {NICHI}},
        {"d3l", {MIXED + "x"}, "d3l", {GRIN + E_MARK + "x"}, 0, {E_ACUTE + EURO + NICHI}},
        {"d2h", {E_ACUTE + EURO + NICHI + "x"}, "$d2h", {E_ACUTE + "x"}, 2, {EURO + NICHI}},
        {"d0 takes the cursor character whole", {E_ACUTE + EURO + NICHI}, "$d0", {""}, 0,
         {E_ACUTE + EURO + NICHI}},
        {"dw", {E_ACUTE + NICHI + " " + GRIN}, "dw", {GRIN}, 0, {E_ACUTE + NICHI + " "}},
        {"de ends with the word's last character whole", {E_ACUTE + E_ACUTE + NICHI + " x"}, "de", {" x"}, 0,
         {E_ACUTE + E_ACUTE + NICHI}},
        {"dE", {E_ACUTE + "." + GRIN + " x"}, "dE", {" x"}, 0, {E_ACUTE + "." + GRIN}},
        {"dfx through the found character", {E_ACUTE + EURO + "x" + NICHI}, "dfx", {NICHI}, 0,
         {E_ACUTE + EURO + "x"}},
        {"dtx up to it", {GRIN + GRIN + "x" + NICHI}, "dtx", {"x" + NICHI}, 0, {GRIN + GRIN}},
        // 本 begins with the same byte as 日.
        {"df a wide character", {"x" + HON + NICHI + "y"}, "df" + NICHI, {"y"}, 0, {"x" + HON + NICHI}},
        {"dt a character of two bytes", {NICHI + "a" + E_ACUTE + "x"}, "dt" + E_ACUTE, {E_ACUTE + "x"}, 0,
         {NICHI + "a"}},
        {"dFb from it through the cursor", {"ab" + E_ACUTE + NICHI + "yz"}, "fydFb", {"az"}, 1,
         {"b" + E_ACUTE + NICHI + "y"}},
        // Deleting the tab lets the mark join the letter before it: one
        // character, on whose first byte the cursor goes.
        {"a mark that comes to join a letter", {"e\t\xCC\x81x"}, "lx", {E_MARK + "x"}, 0, {"\t"}},
    });
}

TEST(CharacterEdits, DeleteToATargetEndsWithAWholeCharacter) {
    // The far end of a search is not taken; the character before it is,
    // whole. A yank takes the same.
    checkEdits({
        {"d/ up to the match", {E_ACUTE + NICHI + "x" + GRIN}, "d/x\r", {"x" + GRIN}, 0, {E_ACUTE + NICHI}},
        {"d/ across lines", {"a" + NICHI, EURO + "x"}, "d/x\r", {"x"}, 0, {"a" + NICHI + "\n", EURO}},
        {"d/ from inside the line", {E_ACUTE + NICHI + " x" + EURO + "yzz"}, "Wd/y\r", {E_ACUTE + NICHI + " yzz"},
         6, {"x" + EURO}},
        // A match at the start of the next line ends the region with the
        // last character of the line before.
        {"d/ to the next line's start", {"a " + E_ACUTE + NICHI, "x"}, "Wd/x\r", {"a ", "x"}, 1,
         {E_ACUTE + NICHI}},
    });
    // The yank leaves the cursor at the start of what it took.
    EditSession e({E_ACUTE + " " + E_ACUTE + NICHI, "x"}, CHARACTER_VIEW);
    EXPECT_EQ(e.bellsAfter("$y/x\r"), 0);
    EXPECT_EQ(registerTexts(unnamedRegister), Lines{NICHI});
    EXPECT_EQ(e.session.cursorColumn(), 5);
    EXPECT_EQ(e.bellsAfter("0Wy/x\r"), 0);
    EXPECT_EQ(registerTexts(unnamedRegister), Lines{E_ACUTE + NICHI});
    EXPECT_EQ(e.session.cursorColumn(), 3);
}

// A mark left past the end of a line that has since become shorter is
// kept at the line's end, never inside its last character.
TEST(CharacterEdits, AMarkPastAShortenedLineStaysOutsideItsCharacters) {
    EditSession e({E_ACUTE + NICHI + "xyz", "abc"}, CHARACTER_VIEW);
    Session& s = e.session;
    s.keys("$maxxx");
    ASSERT_EQ(s.line(0), E_ACUTE + NICHI);
    // From the mark to the "b" below it.
    s.keys("jy`a");
    EXPECT_EQ(registerTexts(unnamedRegister), (Lines{"\n", "a"}));
    s.keys("jld`a");
    EXPECT_EQ(s.lines(), Lines{E_ACUTE + NICHI + "bc"});
}

// Text of several lines put into a line: the cursor on the first byte of
// the last character put.
TEST(CharacterEdits, APutOfSeveralLinesEndsOnACharacter) {
    EditSession e({"a" + NICHI, EURO + GRIN + "x"}, CHARACTER_VIEW);
    Session& s = e.session;
    s.keys("d/x\r");
    ASSERT_EQ(s.lines(), Lines{"x"});
    EXPECT_EQ(e.bellsAfter("P"), 0);
    EXPECT_EQ(s.lines(), (Lines{"a" + NICHI, EURO + GRIN + "x"}));
    EXPECT_EQ(s.cursorLine(), 1);
    EXPECT_EQ(s.cursorColumn(), 3);
}

TEST(CharacterEdits, YankAndPutWholeCharacters) {
    struct Case {
        const char* name;
        Lines before;
        std::string keys;
        Lines after;
        int col;
    };
    const std::vector<Case> cases = {
        {"yl then p puts after the cursor character", {E_ACUTE + EURO}, "ylp", {E_ACUTE + E_ACUTE + EURO}, 2},
        {"yl then P puts at it", {NICHI + "x"}, "ylP", {NICHI + NICHI + "x"}, 0},
        {"xp swaps two characters", {E_ACUTE + EURO + NICHI}, "xp", {EURO + E_ACUTE + NICHI}, 3},
        {"y$ and p at the end", {E_ACUTE + GRIN}, "y$$p", {E_ACUTE + GRIN + E_ACUTE + GRIN}, 6},
        {"y2l", {E_MARK + NICHI + "x"}, "y2l$p", {E_MARK + NICHI + "x" + E_MARK + NICHI}, 7},
        {"a mark stays with its letter", {E_MARK + "x"}, "ylp", {E_MARK + E_MARK + "x"}, 3},
    };
    for (const Case& c : cases) {
        EditSession e(c.before, CHARACTER_VIEW);
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter(c.keys), 0) << c.name;
        EXPECT_EQ(s.lines(), c.after) << c.name;
        EXPECT_EQ(s.cursorColumn(), c.col) << c.name;
        EXPECT_EQ(e.bellsAfter("u"), 0) << c.name;
        EXPECT_EQ(s.line(0).substr(0, 1), c.after[0].substr(0, 1)) << c.name;
    }
}

// A yank of more characters than the line has from the cursor fails, as
// X of more than stand before it: counted in characters, not bytes.
TEST(CharacterEdits, CountsPastTheLineAreCountedInCharacters) {
    EditSession e({E_ACUTE + EURO}, CHARACTER_VIEW);
    Session& s = e.session;
    EXPECT_EQ(e.bellsAfter("y2l"), 0);
    EXPECT_EQ(registerTexts(unnamedRegister), Lines{E_ACUTE + EURO});
    EXPECT_EQ(e.bellsAfter("y3l"), 1);
    EXPECT_EQ(e.bellsAfter("$y2l"), 1);
    EXPECT_EQ(e.bellsAfter("$2X"), 1);
    EXPECT_EQ(s.line(0), E_ACUTE + EURO);
    EXPECT_EQ(e.bellsAfter("$X"), 0);
    EXPECT_EQ(s.line(0), EURO);
}

TEST(CharacterEdits, ChangeReplacesWholeCharacters) {
    const std::string esc(1, ESC);
    checkEdits({
        {"s", {E_ACUTE + EURO}, "sX" + esc, {"X" + EURO}, 0, {E_ACUTE}},
        {"3s", {MIXED}, "3sY" + esc, {"Y" + GRIN + E_MARK}, 0, {E_ACUTE + EURO + NICHI}},
        {"cl on the last character types after the one before", {"a" + NICHI}, "$clY" + esc, {"aY"}, 1, {NICHI}},
        {"C", {"a " + E_ACUTE + NICHI}, "WCZ" + esc, {"a Z"}, 2, {E_ACUTE + NICHI}},
        {"cw stops at the word's end", {E_ACUTE + NICHI + " " + GRIN}, "cwX" + esc, {"X " + GRIN}, 0,
         {E_ACUTE + NICHI}},
        {"c2l", {NICHI + GRIN + "x"}, "c2l" + E_ACUTE + esc, {E_ACUTE + "x"}, 0, {NICHI + GRIN}},
    });
}

TEST(CharacterEdits, ReplaceCharacterTakesTheTypedCharacterWhole) {
    const std::string esc(1, ESC);
    checkEdits({
        {"r with a two-byte character", {"abc"}, "r" + E_ACUTE, {E_ACUTE + "bc"}, 0, {"a"}},
        {"r over a wide character", {NICHI + "x"}, "r" + EURO, {EURO + "x"}, 0, {NICHI}},
        {"r with an ASCII letter over four bytes", {GRIN + "x"}, "ra", {"ax"}, 0, {GRIN}},
        {"r over a letter with its mark", {E_MARK + "x"}, "r" + GRIN, {GRIN + "x"}, 0, {E_MARK}},
        // As everywhere, r replaces one character whatever the count.
        {"the count is not used", {"abc"}, "3r" + E_ACUTE, {E_ACUTE + "bc"}, 0, {"a"}},
        {"r on the last character", {"a" + NICHI}, "$r" + E_ACUTE, {"a" + E_ACUTE}, 1, {NICHI}},
    });
    // The replacement is a character of the line, and "." puts it again.
    EditSession e({E_ACUTE + " " + NICHI}, CHARACTER_VIEW);
    Session& s = e.session;
    EXPECT_EQ(e.bellsAfter("r" + GRIN + "W."), 0);
    EXPECT_EQ(s.line(0), GRIN + " " + GRIN);
    // Return in place of a character splits the line there.
    EXPECT_EQ(e.bellsAfter("0r\r"), 0);
    EXPECT_EQ(s.lines(), (Lines{"", " " + GRIN}));
}

TEST(CharacterEdits, ToggleCaseAsTheCharacterTablesSay) {
    struct Case {
        const char* name;
        std::string before;
        std::string keys;
        std::string after;
        int col;
    };
    const std::vector<Case> cases = {
        {"e acute to upper case", E_ACUTE + "x", "~", "\xC3\x89" "x", 2},
        {"E acute to lower case", "\xC3\x89" "x", "~", E_ACUTE + "x", 2},
        {"sharp s has no single upper case", "\xC3\x9F" "x", "~", "\xC3\x9F" "x", 2},
        {"long s becomes S, one byte less", "\xC5\xBF" "x", "~", "Sx", 1},
        {"a wide character only moves", NICHI + "x", "~", NICHI + "x", 3},
        {"the mark stays with the letter", E_MARK + "x", "~", "E\xCC\x81" "x", 3},
        {"ASCII letters", "ab", "~~", "AB", 1},
        {"the last character", "a" + E_ACUTE, "$~", "a\xC3\x89", 1},
        {"Greek", "\xCE\xB1\xCE\xB2", "~~", "\xCE\x91\xCE\x92", 2},
    };
    for (const Case& c : cases) {
        EditSession e({c.before}, CHARACTER_VIEW);
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter(c.keys), 0) << c.name;
        EXPECT_EQ(s.line(0), c.after) << c.name;
        EXPECT_EQ(s.cursorColumn(), c.col) << c.name;
        EXPECT_EQ(s.rowText(0), c.after) << c.name;
    }
}

TEST(CharacterEdits, JoinPutsTheCursorOnTheBlank) {
    EditSession e({E_ACUTE + NICHI, "  " + GRIN, "x"}, CHARACTER_VIEW);
    Session& s = e.session;
    EXPECT_EQ(e.bellsAfter("J"), 0);
    EXPECT_EQ(s.lines(), (Lines{E_ACUTE + NICHI + " " + GRIN, "x"}));
    EXPECT_EQ(s.cursorColumn(), 5);
    EXPECT_EQ(e.bellsAfter("x"), 0);
    EXPECT_EQ(s.line(0), E_ACUTE + NICHI + GRIN);
}

// ^] looks up the word from the cursor through the whole of its last
// character: 日 and the first byte of 本 would find 日日 first, whose
// name begins with them.
TEST(CharacterCommands, TagAtCursorTakesTheWholeWord) {
    SessionSetup setup;
    setup.args = {"a.txt"};
    setup.files = {{"a.txt", "x " + NICHI + HON + " y\n"}, {"t.c", "one\ntop\n"},
                   {"tags", NICHI + NICHI + "\tt.c\t/^one$/\n" + NICHI + HON + "\tt.c\t/^top$/\n"}};
    setup.environment = CHARACTER_VIEW;
    Session s(setup);
    EXPECT_EQ(s.bells(), 0);
    s.keys("W\x1d");
    EXPECT_EQ(s.bells(), 0);
    EXPECT_STREQ(currentFileName, "t.c");
    EXPECT_EQ(s.cursorLine(), 1);
}

// The byte view is as it always was: every byte is a character there.
TEST(ByteViewEdits, EditsStepOneByte) {
    struct Case {
        const char* name;
        std::string keys;
        std::string after;
        int col;
    };
    const std::string text = E_ACUTE + NICHI;  // five bytes
    const std::vector<Case> cases = {
        {"x takes one byte", "x", "\xA9" + NICHI, 0},
        {"3x takes three", "3x", "\x97\xA5", 0},
        {"$X takes the byte before the last", "$X", E_ACUTE + "\xE6\xA5", 3},
        {"~ leaves a byte above ASCII alone and moves one byte", "~", text, 1},
        {"rx replaces one byte", "rx", "x\xA9" + NICHI, 0},
        {"ylp puts one byte after one", "ylp", "\xC3\xC3\xA9" + NICHI, 1},
    };
    for (const Case& c : cases) {
        EditSession e({text});
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter(c.keys), 0) << c.name;
        EXPECT_EQ(s.line(0), c.after) << c.name;
        EXPECT_EQ(s.cursorColumn(), c.col) << c.name;
    }
}

}  // namespace
}  // namespace zu::test
