// The change operator with its motions, C, s and S: the text once the
// replacement is typed, the cursor, what the unnamed register holds (the
// deleted text, which the typing leaves alone), the one undo record of the
// delete and the typing, and the text after u and after u again.
#include <gtest/gtest.h>

#include <optional>

#include "edit_test_support.h"
#include "text/marks.h"
#include "shell/dispatcher.h"
#include "text/line_list.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

// Escape, written so that no letter after it is read as part of the code.
#define ESCAPE "\033"

const Lines SIX{"one", "two", "three", "four", "five", "six"};
constexpr int WL = WHOLE_LINE;

struct ChangeCase {
    const char* name;
    Lines before;
    std::string keys;  // from line 0, column 0; the typing ends with Escape
    Lines after;
    int line;
    int col;
    Lines removed;  // the unnamed register
    std::optional<TextShape> kind;  // unset: not checked
    std::vector<int> undo;  // the undo record
    Lines afterUndo;        // empty: the text before
};

void checkCase(const ChangeCase& c) {
    EditSession e(c.before);
    Session& s = e.session;
    EXPECT_EQ(e.bellsAfter(c.keys), 0) << c.name;
    EXPECT_EQ(s.lines(), c.after) << c.name;
    EXPECT_EQ(s.cursorLine(), c.line) << c.name;
    EXPECT_EQ(s.cursorColumn(), c.col) << c.name;
    EXPECT_EQ(registerTexts(unnamedRegister), c.removed) << c.name;
    if (c.kind) {
        EXPECT_EQ(unnamedRegister->kind, c.kind) << c.name;
    }
    EXPECT_EQ(undoFields(), c.undo) << c.name;
    EXPECT_TRUE(modifiedFlag) << c.name;
    EXPECT_TRUE(saveToRegister) << c.name;
    s.keys("u");
    EXPECT_EQ(s.lines(), c.afterUndo.empty() ? c.before : c.afterUndo) << c.name << ": u";
    s.keys("u");
    EXPECT_EQ(s.lines(), c.after) << c.name << ": u u";
    EXPECT_EQ(checkLineList(), nullptr) << c.name;
}

TEST(Change, CharactersOfTheCursorLine) {
    const std::vector<ChangeCase> cases = {
        {"cl", {"abc"}, "clX" ESCAPE, {"Xbc"}, 0, 0, {"a"}, CHARS, {0, 0, 0, 0, 0, 0}, {}},
        {"s", {"abc"}, "lsX" ESCAPE, {"aXc"}, 0, 1, {"b"}, CHARS, {0, 1, 0, 1, 0, 1}, {}},
        {"3s", {"abcdef"}, "l3sXY" ESCAPE, {"aXYef"}, 0, 2, {"bcd"}, CHARS, {0, 1, 0, 2, 0, 1}, {}},
        // Cut at the end of the line; typing goes on after the last character.
        {"3s on the second-to-last character", {"abcd"}, "2l3sXY" ESCAPE, {"abXY"}, 0, 3, {"cd"}, CHARS,
         {0, 2, 0, 3, 0, 2}, {}},
        {"c3l", {"abcd"}, "c3lX" ESCAPE, {"Xd"}, 0, 0, {"abc"}, CHARS, {0, 0, 0, 0, 0, 0}, {}},
        {"ch moves left first", {"abcd"}, "3lc2hX" ESCAPE, {"aXd"}, 0, 1, {"bc"}, CHARS, {0, 1, 0, 1, 0, 1}, {}},
        {"C", {"abcd", "x"}, "lCX" ESCAPE, {"aX", "x"}, 0, 1, {"bcd"}, CHARS, {0, 1, 0, 1, 0, 1}, {}},
        {"C on the last character", {"abcd"}, "$CX" ESCAPE, {"abcX"}, 0, 3, {"d"}, CHARS, {0, 3, 0, 3, 0, 3}, {}},
        {"c$ is C", {"abcd", "x"}, "lc$X" ESCAPE, {"aX", "x"}, 0, 1, {"bcd"}, CHARS, {0, 1, 0, 1, 0, 1}, {}},
        // Nothing to delete: typing starts as with i, and only the typing is undone.
        {"C on an empty line", {"", "x"}, "CX" ESCAPE, {"X", "x"}, 0, 0, {}, std::nullopt, {0, 0, 0, 0, -1, -1}, {}},
        {"c$ on an empty line", {"", "x"}, "c$X" ESCAPE, {"X", "x"}, 0, 0, {}, std::nullopt, {0, 0, 0, 0, -1, -1}, {}},
        {"c0 takes the cursor character too", {"abcd"}, "2lc0X" ESCAPE, {"Xd"}, 0, 0, {"abc"}, CHARS,
         {0, 0, 0, 0, 0, 0}, {}},
        {"cf through the found character", {"abcdef"}, "cfdX" ESCAPE, {"Xef"}, 0, 0, {"abcd"}, CHARS,
         {0, 0, 0, 0, 0, 0}, {}},
        {"ct up to it", {"abcdef"}, "ctdX" ESCAPE, {"Xdef"}, 0, 0, {"abc"}, CHARS, {0, 0, 0, 0, 0, 0}, {}},
        {"cF from it through the cursor", {"abcdef"}, "4lcFbX" ESCAPE, {"aXf"}, 0, 1, {"bcde"}, CHARS,
         {0, 1, 0, 1, 0, 1}, {}},
        {"cT", {"abcdef"}, "4lcTbX" ESCAPE, {"abXf"}, 0, 2, {"cde"}, CHARS, {0, 2, 0, 2, 0, 2}, {}},
        // The typing may break the line; undo takes the break out again.
        {"typing over two lines", {"abc"}, "lsX\rY" ESCAPE, {"aX", "Yc"}, 1, 0, {"b"}, CHARS, {0, 1, 1, 0, 0, 1}, {}},
        // Nothing typed: the text stays deleted, and u puts it back.
        {"nothing typed", {"abc"}, "ls" ESCAPE, {"ac"}, 0, 0, {"b"}, CHARS, {-1, -1, -1, -1, 0, 1}, {}},
    };
    for (const ChangeCase& c : cases) checkCase(c);
}

TEST(Change, WordsEndAtTheEndOfTheWord) {
    const std::vector<ChangeCase> cases = {
        {"cw in the middle of a word", {"one two"}, "lcwX" ESCAPE, {"oX two"}, 0, 1, {"ne"}, CHARS,
         {0, 1, 0, 1, 0, 1}, {}},
        {"cw on a word's last character", {"one two"}, "2lcwX" ESCAPE, {"onX two"}, 0, 2, {"e"}, CHARS,
         {0, 2, 0, 2, 0, 2}, {}},
        {"cw on a blank before a word", {"a  b"}, "lcwX" ESCAPE, {"aX b"}, 0, 1, {" "}, CHARS, {0, 1, 0, 1, 0, 1}, {}},
        {"cw on the last word of the line", {"one two", "x"}, "4lcwX" ESCAPE, {"one X", "x"}, 0, 4, {"two"}, CHARS,
         {0, 4, 0, 4, 0, 4}, {}},
        {"cw on the line's last character", {"ab", "x"}, "lcwX" ESCAPE, {"aX", "x"}, 0, 1, {"b"}, CHARS,
         {0, 1, 0, 1, 0, 1}, {}},
        {"c2w", {"one two three"}, "c2wX" ESCAPE, {"X three"}, 0, 0, {"one two"}, CHARS, {0, 0, 0, 0, 0, 0}, {}},
        {"c2w from a word's end", {"one two three"}, "2lc2wX" ESCAPE, {"onX three"}, 0, 2, {"e two"}, CHARS,
         {0, 2, 0, 2, 0, 2}, {}},
        {"c5w past the last word", {"one two"}, "c5wX" ESCAPE, {"X"}, 0, 0, {"one two"}, CHARS, {0, 0, 0, 0, 0, 0}, {}},
        {"ce", {"one two"}, "ceX" ESCAPE, {"X two"}, 0, 0, {"one"}, CHARS, {0, 0, 0, 0, 0, 0}, {}},
        {"cW", {"a.b c"}, "cWX" ESCAPE, {"X c"}, 0, 0, {"a.b"}, CHARS, {0, 0, 0, 0, 0, 0}, {}},
        {"cE", {"a.b c"}, "cEX" ESCAPE, {"X c"}, 0, 0, {"a.b"}, CHARS, {0, 0, 0, 0, 0, 0}, {}},
        {"cw stops at punctuation", {"a.b c"}, "cwX" ESCAPE, {"X.b c"}, 0, 0, {"a"}, CHARS, {0, 0, 0, 0, 0, 0}, {}},
        // Back one word, then cw from there.
        {"cb", {"one two x"}, "4lcbX" ESCAPE, {"X two x"}, 0, 0, {"one"}, CHARS, {0, 0, 0, 0, 0, 0}, {}},
    };
    for (const ChangeCase& c : cases) checkCase(c);
}

TEST(Change, WholeLines) {
    const std::vector<ChangeCase> cases = {
        {"cc", SIX, "jccnew" ESCAPE, {"one", "new", "three", "four", "five", "six"}, 1, 2, {"two\n"}, LINES,
         {1, -1, 1, WL, 1, -1}, {}},
        {"2cc", SIX, "j2ccnew" ESCAPE, {"one", "new", "four", "five", "six"}, 1, 2, {"two\n", "three\n"}, LINES,
         {1, -1, 1, WL, 1, -1}, {}},
        {"S", SIX, "jSnew" ESCAPE, {"one", "new", "three", "four", "five", "six"}, 1, 2, {"two\n"}, LINES,
         {1, -1, 1, WL, 1, -1}, {}},
        {"cc typing two lines", SIX, "jcca\rb" ESCAPE, {"one", "a", "b", "three", "four", "five", "six"}, 2, 0,
         {"two\n"}, LINES, {1, -1, 2, WL, 1, -1}, {}},
        // The last line: the replacement opens below the new last line, and
        // u puts the old line back at the end.
        {"cc on the last line", SIX, "Gccnew" ESCAPE, {"one", "two", "three", "four", "five", "new"}, 5, 2, {"six\n"},
         LINES, {5, -1, 5, WL, 4, WL}, {}},
        // The only line: the typed line goes below the empty line the
        // delete left, and u puts the old line below that empty line.
        {"S on the only line", {"only"}, "Snew" ESCAPE, {"", "new"}, 1, 2, {"only\n"}, LINES, {1, -1, 1, WL, 0, WL},
         {"", "only"}},
        {"cj", SIX, "cjnew" ESCAPE, {"new", "three", "four", "five", "six"}, 0, 2, {"one\n", "two\n"}, LINES,
         {0, -1, 0, WL, 0, -1}, {}},
        {"ck", SIX, "2jcknew" ESCAPE, {"one", "new", "four", "five", "six"}, 1, 2, {"two\n", "three\n"}, LINES,
         {1, -1, 1, WL, 1, -1}, {}},
        {"cG", SIX, "3jcGnew" ESCAPE, {"one", "two", "three", "new"}, 3, 2, {"four\n", "five\n", "six\n"}, LINES,
         {3, -1, 3, WL, 2, WL}, {}},
        {"c2G from below", SIX, "4Gc2Gnew" ESCAPE, {"one", "new", "five", "six"}, 1, 2, {"two\n", "three\n", "four\n"},
         LINES, {1, -1, 1, WL, 1, -1}, {}},
        {"c'a to a mark below", SIX, "3G2lma1Gjc'anew" ESCAPE, {"one", "new", "four", "five", "six"}, 1, 2,
         {"two\n", "three\n"}, LINES, {1, -1, 1, WL, 1, -1}, {}},
        {"c'a to a mark above", SIX, "2Gma4Gc'anew" ESCAPE, {"one", "new", "five", "six"}, 1, 2,
         {"two\n", "three\n", "four\n"}, LINES, {1, -1, 1, WL, 1, -1}, {}},
    };
    for (const ChangeCase& c : cases) checkCase(c);
}

TEST(Change, TargetRegions) {
    const std::vector<ChangeCase> cases = {
        {"c`a within the line", {"abcdef"}, "4lma0lc`aX" ESCAPE, {"aXef"}, 0, 1, {"bcd"}, CHARS, {0, 1, 0, 1, 0, 1},
         {}},
        {"c`a across lines", {"one", "two", "three"}, "2G2lma1Glc`aX" ESCAPE, {"oXo", "three"}, 0, 1,
         {"ne\n", "tw"}, CHARS, {0, 1, 0, 1, 0, 1}, {}},
        {"c/pat", {"one two", "three"}, "c/ee\rX" ESCAPE, {"Xee"}, 0, 0, {"one two\n", "thr"}, CHARS,
         {0, 0, 0, 0, 0, 0}, {}},
        {"c?pat backwards", {"abc def"}, "$c?b\rX" ESCAPE, {"aXf"}, 0, 1, {"bc de"}, CHARS, {0, 1, 0, 1, 0, 1}, {}},
        {"c)", {"One.  Two.  Three."}, "c)X" ESCAPE, {"XTwo.  Three."}, 0, 0, {"One.  "}, CHARS, {0, 0, 0, 0, 0, 0}, {}},
        {"c2)", {"One.  Two.  Three."}, "c2)X" ESCAPE, {"XThree."}, 0, 0, {"One.  Two.  "}, CHARS, {0, 0, 0, 0, 0, 0}, {}},
        // A match at column 0 of the next line ends the region with the
        // line before; the delete reached the end of that line, so the
        // typing goes after the character the cursor stepped back to.
        {"c/ to column 0 of the next line", {"one x", "two"}, "4lc/two\rX" ESCAPE, {"one X", "two"}, 0, 4, {"x"}, CHARS,
         {0, 4, 0, 4, 0, 4}, {}},
        // From column 0 the paragraph's lines go whole, and new lines are
        // typed in their place, above the blank line that ends it.
        {"c} from column 0", {"a", "b", "", "c"}, "c}X" ESCAPE, {"X", "", "c"}, 0, 0, {"a\n", "b\n"}, LINES,
         {0, -1, 0, WL, 0, -1}, {}},
        {"c} to the end of the text", {"x", "", "a", "b"}, "2Gjc}X\rY" ESCAPE, {"x", "", "X", "Y"}, 3, 0,
         {"a\n", "b\n"}, LINES, {2, -1, 3, WL, 1, WL}, {}},
        {"c} from inside a line", {"a b", "c", "", "d"}, "lc}X" ESCAPE, {"aX", "d"}, 0, 1, {" b\n", "c\n", "\n"}, CHARS,
         {0, 1, 0, 1, 0, 1}, {}},
    };
    for (const ChangeCase& c : cases) checkCase(c);
}

TEST(Change, ANamedRegisterGetsTheDeletedText) {
    struct Case {
        const char* name;
        Lines before;
        std::string keys;
        Lines removed;
    };
    const std::vector<Case> cases = {
        {"cw", {"one two"}, "\"acwX" ESCAPE, {"one"}},
        {"cc", {"one", "two"}, "\"accX" ESCAPE, {"one\n"}},
        {"c/pat", {"one", "two"}, "\"ac/w\rX" ESCAPE, {"one\n", "t"}},
    };
    for (const Case& c : cases) {
        EditSession e(c.before);
        e.session.keys(c.keys);
        EXPECT_EQ(registerTexts(namedRegisters[0]), c.removed) << c.name;
        EXPECT_EQ(registerTexts(unnamedRegister), c.removed) << c.name;
        EXPECT_EQ(selectedRegister, nullptr) << c.name;
    }
}

// A failing motion or delete fails before any typing starts: the bell
// rings, nothing changes, and the Escape after it is a command again,
// which rings too.
TEST(Change, FailuresChangeNothingAndTypeNothing) {
    struct Case {
        const char* name;
        Lines before;
        std::string position;
        std::string keys;
    };
    const std::vector<Case> cases = {
        {"s on an empty line", {"", "a"}, "", "s"},
        {"cw on an empty line", {"", "a"}, "", "cw"},
        {"3cc on the second-to-last line", SIX, "4j", "3cc"},
        {"cj on the last line", SIX, "G", "cj"},
        {"ch in column 0", {"abc"}, "", "ch"},
        {"cf without the character", {"abc"}, "", "cfz"},
        {"c/ without a match", {"abc", "def"}, "", "c/zz\r"},
        {"c'z with the mark not set", SIX, "", "c'z"},
        {"c`z with the mark not set", SIX, "", "c`z"},
        {"an unknown motion", {"abc"}, "", "cq"},
        {"cd", {"abc"}, "", "cd"},
    };
    for (const Case& c : cases) {
        EditSession e(c.before);
        Session& s = e.session;
        s.keys(c.position);
        int line = s.cursorLine();
        int col = s.cursorColumn();
        EXPECT_EQ(e.bellsAfter(c.keys + ESCAPE), 2) << c.name;
        EXPECT_EQ(s.lines(), c.before) << c.name;
        EXPECT_EQ(s.cursorLine(), line) << c.name;
        EXPECT_EQ(s.cursorColumn(), col) << c.name;
        EXPECT_EQ(undoFields(), NOTHING_TO_UNDO) << c.name;
    }
}

// "." changes again with the text typed the first time.
TEST(Change, RepeatChangesAgainWithTheSameText) {
    struct Case {
        const char* name;
        Lines before;
        std::string keys;
        Lines after;
        Lines afterUndo;  // u after the repeat
    };
    const std::vector<Case> cases = {
        {"cw", {"one two three"}, "cwX" ESCAPE "w.", {"X X three"}, {"X two three"}},
        {"cw at the end of a word", {"ab cd ef"}, "lcwX" ESCAPE "w$.", {"aX cd eX"}, {"aX cd ef"}},
        {"c2w", {"a b c d e"}, "c2wX" ESCAPE "w.", {"X X e"}, {"X c d e"}},
        {"s", {"abcd"}, "sX" ESCAPE "l.", {"XXcd"}, {"Xbcd"}},
        {"C", {"abc", "def"}, "lCX" ESCAPE "j.", {"aX", "dX"}, {"aX", "def"}},
        {"cc", {"one", "two", "three"}, "ccnew" ESCAPE "j.", {"new", "new", "three"}, {"new", "two", "three"}},
        {"c/pat", {"ab cd", "ab cd"}, "c/c\rX" ESCAPE "j0.", {"Xcd", "Xcd"}, {"Xcd", "ab cd"}},
        {"cf", {"a-b a-b"}, "cf-X" ESCAPE "w.", {"Xb Xb"}, {"Xb a-b"}},
    };
    for (const Case& c : cases) {
        EditSession e(c.before);
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter(c.keys), 0) << c.name;
        EXPECT_EQ(s.lines(), c.after) << c.name;
        EXPECT_FALSE(repeatInProgress) << c.name;
        s.keys("u");
        EXPECT_EQ(s.lines(), c.afterUndo) << c.name << ": u";
    }
}

// The marks of the lines that a change takes out go, those of the line it
// keeps stay, and those below move up.
TEST(Change, MarksOfTheChangedLines) {
    EditSession e(SIX);
    Session& s = e.session;
    s.keys("1Gma" "2Gmb" "5Gmc" "2Gccnew" ESCAPE);
    EXPECT_EQ(markedLine('a'), 0);
    EXPECT_EQ(markedLine('b'), -1);
    EXPECT_EQ(markedLine('c'), 4);
}

}  // namespace
}  // namespace zu::test
