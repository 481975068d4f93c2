// Yank and put: what each yank leaves in the unnamed register, p and P of
// lines and characters, the messages, the 512-cell refusal, the window,
// and u, u after a put.
#include <gtest/gtest.h>

#include "edit/edit_test_hooks.h"
#include "edit/yank_put.h"
#include "edit_test_support.h"
#include "platform/heap.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

const Lines FIVE{"one", "two", "three", "four", "five"};

TEST(Yank, WhatEachYankLeavesInTheUnnamedRegister) {
    struct Case {
        const char* name;
        Lines before;
        std::string keys;
        Lines yanked;
        RegisterState state;
        TextShape kind;
        int line;  // the cursor afterwards
        int col;
    };
    const std::vector<Case> cases = {
        {"yy refers to the line", FIVE, "jyy", {"two\n"}, IN_BUFFER, LINES, 1, 0},
        {"3Y", FIVE, "j3Y", {"two\n", "three\n", "four\n"}, IN_BUFFER, LINES, 1, 0},
        {"yj", FIVE, "jyj", {"two\n", "three\n"}, IN_BUFFER, LINES, 1, 0},
        {"yk moves up", FIVE, "2jyk", {"two\n", "three\n"}, IN_BUFFER, LINES, 1, 0},
        {"yG", FIVE, "3jyG", {"four\n", "five\n"}, IN_BUFFER, LINES, 3, 0},
        {"yl", {"abc"}, "lyl", {"b"}, OWNED, CHARS, 0, 1},
        {"y2l", {"abc"}, "y2l", {"ab"}, OWNED, CHARS, 0, 0},
        {"yw", {"one two"}, "yw", {"one "}, OWNED, CHARS, 0, 0},
        {"yw on the last word", {"one two"}, "4lyw", {"two"}, OWNED, CHARS, 0, 4},
        {"ye", {"one two"}, "ye", {"one"}, OWNED, CHARS, 0, 0},
        {"y$", {"one two"}, "ly$", {"ne two"}, OWNED, CHARS, 0, 1},
        {"y0 moves to column 0", {"one two"}, "2ly0", {"one"}, OWNED, CHARS, 0, 0},
        {"yh", {"one two"}, "3ly2h", {"ne"}, OWNED, CHARS, 0, 1},
        {"yb", {"one two"}, "4lyb", {"one "}, OWNED, CHARS, 0, 0},
        {"yt", {"abcdef"}, "ytd", {"abc"}, OWNED, CHARS, 0, 0},
        {"yF moves to the found character", {"abcdef"}, "4lyFb", {"bcde"}, OWNED, CHARS, 0, 1},
        {"y`a across lines", FIVE, "2G2lma1G2l" "y`a", {"e\n", "tw"}, OWNED, CHARS, 0, 2},
        {"y'a by line", FIVE, "3Gma1G" "y'a", {"one\n", "two\n", "three\n"}, IN_BUFFER, LINES, 0, 0},
    };
    for (const Case& c : cases) {
        EditSession e(c.before);
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter(c.keys), 0) << c.name;
        EXPECT_EQ(s.lines(), c.before) << c.name;
        EXPECT_EQ(registerTexts(unnamedRegister), c.yanked) << c.name;
        EXPECT_EQ(unnamedRegister->state, c.state) << c.name;
        EXPECT_EQ(unnamedRegister->kind, c.kind) << c.name;
        EXPECT_EQ(s.cursorLine(), c.line) << c.name;
        EXPECT_EQ(s.cursorColumn(), c.col) << c.name;
        EXPECT_FALSE(modifiedFlag) << c.name;
        // A yank leaves nothing to undo.
        EXPECT_EQ(undoFields(), NOTHING_TO_UNDO) << c.name;
    }
}

TEST(Yank, FailuresAndMessages) {
    EditSession e(FIVE);
    Session& s = e.session;
    EXPECT_EQ(e.bellsAfter("4j2yy"), 1);
    EXPECT_EQ(e.bellsAfter("1G4yl"), 1);
    EXPECT_EQ(e.bellsAfter("2lyw"), 1);  // the last character: w finds nothing
    EXPECT_EQ(registerTexts(unnamedRegister), Lines{});
    s.keys("1G4yy");
    EXPECT_EQ(s.messageLine().find("yanked"), std::string::npos);
    s.keys("5yy");
    EXPECT_EQ(s.messageLine(), "5 lines yanked");
    s.keys("3G2lma1G" "y`a");
    EXPECT_EQ(s.messageLine(), "10 characters from 3 line(s) yanked");
    EXPECT_EQ(registerTexts(unnamedRegister), (Lines{"one\n", "two\n", "th"}));
}

TEST(Yank, ALineYankShowsTheLinesAsTheyAreAtThePut) {
    EditSession e({"abc", "def", "x"});
    Session& s = e.session;
    // The yank refers to the buffer's lines: the second line, changed
    // after the yank, is put as it is now.
    s.keys("2yyjA!" + std::string(1, ESC) + "Gp");
    EXPECT_EQ(s.lines(), (Lines{"abc", "def!", "x", "abc", "def!"}));
    // Typing gives the yanked line a new node; the old one, where the
    // register starts, is kept with the text it had.
    s.keys("1Gyy" "A?" + std::string(1, ESC));
    EXPECT_EQ(keptNodeCount(), 1);
    s.keys("Gp");
    EXPECT_EQ(s.lines(), (Lines{"abc?", "def!", "x", "abc", "def!", "abc"}));
    // Once the register holds other text the kept node goes.
    s.keys("x");
    EXPECT_EQ(keptNodeCount(), 0);
    EXPECT_TRUE(heapIsConsistent());
    // Without a yank referring to it a replaced line is freed at once.
    s.keys("1GA." + std::string(1, ESC));
    EXPECT_EQ(keptNodeCount(), 0);
}

struct PutCase {
    const char* name;
    Lines before;
    std::string keys;
    Lines after;
    int line;
    int col;
};

TEST(Put, LinesAndCharactersAndTheirUndo) {
    const std::vector<PutCase> cases = {
        {"yy p", {"a", "b"}, "yyp", {"a", "a", "b"}, 1, 0},
        {"yy p p", {"a", "b"}, "yypp", {"a", "a", "a", "b"}, 2, 0},
        {"yy P", {"a", "b"}, "jyyP", {"a", "b", "b"}, 1, 0},
        {"2yy on the last lines, P at the top", {"a", "b", "c"}, "j2yy1GP", {"b", "c", "a", "b", "c"}, 0, 0},
        {"dd p", {"a", "b", "c"}, "ddp", {"b", "a", "c"}, 1, 0},
        {"dd P puts it back", {"a", "b", "c"}, "jddP", {"a", "b", "c"}, 1, 0},
        {"x p swaps", {"abc"}, "xp", {"bac"}, 0, 1},
        {"yl P", {"abc"}, "ylP", {"aabc"}, 0, 0},
        {"yw $p", {"ab cd"}, "yw$p", {"ab cdab "}, 0, 5},
        {"p on an empty line", {"ab", ""}, "ylj" "p", {"ab", "a"}, 1, 0},
        // The left part of the line joins the first put line, the right
        // part the last one.
        {"two lines of characters into a line", {"one", "two", "abcd"}, "1G1lmaj1l" "y`a" "Gl" "p",
         {"one", "two", "abne", "twcd"}, 3, 1},
    };
    for (const PutCase& c : cases) {
        EditSession e(c.before);
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter(c.keys), 0) << c.name;
        EXPECT_EQ(s.lines(), c.after) << c.name;
        EXPECT_EQ(s.cursorLine(), c.line) << c.name;
        EXPECT_EQ(s.cursorColumn(), c.col) << c.name;
        s.keys("u");
        Lines undone = s.lines();
        s.keys("u");
        EXPECT_EQ(s.lines(), c.after) << c.name << ": u u";
        EXPECT_NE(undone, c.after) << c.name << ": u";
    }
}

TEST(Put, UndoTakesThePutOut) {
    EditSession e({"a", "b"});
    Session& s = e.session;
    s.keys("yyjp");
    EXPECT_EQ(s.lines(), (Lines{"a", "b", "a"}));
    // After a put of lines the register refers to the lines just put.
    EXPECT_EQ(unnamedRegister->state, RegisterState::inBuffer);
    EXPECT_EQ(unnamedRegister->chain, curLine);
    s.keys("u");
    EXPECT_EQ(s.lines(), (Lines{"a", "b"}));
    s.keys("u");
    EXPECT_EQ(s.lines(), (Lines{"a", "b", "a"}));
}

TEST(Put, EmptyRegisterAnd512CellsFail) {
    EditSession e({std::string(500, 'a'), "bbbbbbbbbbbb"});
    Session& s = e.session;
    EXPECT_EQ(e.bellsAfter("p"), 1);
    // 12 characters into a line of 500: 512 cells, refused.
    s.keys("jy$k");
    EXPECT_EQ(e.bellsAfter("p"), 1);
    EXPECT_EQ(s.line(0).size(), 500u);
    // 11 go in.
    s.keys("jly$k");
    EXPECT_EQ(e.bellsAfter("p"), 0);
    EXPECT_EQ(s.line(0).size(), 511u);
    // Whole lines have no such limit.
    s.keys("yyp");
    EXPECT_EQ(s.lineCount(), 3);
}

TEST(Put, TheWindowShowsThePutLines) {
    Lines lines;
    for (int i = 1; i <= 30; ++i) lines.push_back("line " + std::to_string(i));
    EditSession e(lines);
    Session& s = e.session;
    s.keys("3yy");
    s.keys("p");
    EXPECT_EQ(s.row(1).substr(0, 7), "line 1 ");
    EXPECT_EQ(s.row(4).substr(0, 7), "line 2 ");
    EXPECT_EQ(s.cursorScreenRow(), 1);
    // At the bottom of the window the put lines scroll into view.
    s.keys("22Gp");
    EXPECT_EQ(s.cursorLine(), 22);
    EXPECT_EQ(s.row(s.cursorScreenRow()).substr(0, 7), "line 1 ");
    EXPECT_LE(s.cursorScreenRow(), 23);
}

// Characters put into the bottom line of the window that give it another
// row move the window up, so the line shows whole with the cursor on it;
// so does "." of an "o" that typed such a line (it puts the typed text), and
// a put line of two rows that lands on the bottom row.
TEST(Put, ABottomLineThatGrowsARowMovesTheWindowUp) {
    const std::string wide(45, '\x01');  // ninety cells
    struct Case {
        const char* name;
        std::string setup;      // from line 0
        std::string keys;
        int secondRow;          // the screen row of the line's second row
        std::string secondRowText;  // how that row begins
    };
    const Case cases[] = {
        // "x" and ninety cells: the second row begins with the second half
        // of a ^A.
        {"p of characters into the bottom line", "\"ay$", "24G$\"ap", 23, "A^A"},
        // The opened line's second row begins with a whole ^A.
        {". of o on the bottom line", "o" + wide + "\x1b", "22G.", 23, "^A^A"},
        // A put line above the bottom line takes its row and the one above;
        // the line it pushed down stays in sight below it.
        {"P of a line above the bottom line", "yy", "23GP", 22, "^A^A"},
    };
    for (const Case& c : cases) {
        Lines lines;
        for (int i = 0; i < 30; ++i) lines.push_back("line " + std::to_string(i));
        lines[0] = wide;
        lines[23] = "x";
        EditSession e(lines);
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter(c.setup), 0) << c.name;
        EXPECT_EQ(e.bellsAfter(c.keys), 0) << c.name;
        EXPECT_EQ(s.row(c.secondRow).substr(0, c.secondRowText.size()), c.secondRowText) << c.name;
        EXPECT_GE(s.cursorScreenRow(), c.secondRow - 1) << c.name;
        EXPECT_LE(s.cursorScreenRow(), c.secondRow) << c.name;
    }
}

}  // namespace
}  // namespace zu::test
