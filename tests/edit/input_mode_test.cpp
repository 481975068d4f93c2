// Input mode: typing with a, A, i, I, o, O, R and r, the erase keys, ^V,
// autoindent, the wrap margin, maps and abbreviations, the line limit and
// the repetition with ".". Each change is undone and redone with u, u.
#include <gtest/gtest.h>

#include "edit_test_support.h"
#include "keys/key_input.h"
#include "shell/dispatcher.h"
#include "text/key_table.h"
#include "options/option_values.h"
#include "platform/heap.h"
#include "platform/screen_grid.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

const std::string ESC_KEY(1, ESC);

// u takes the typed text out again, and a second u puts it back.
void expectUndoPair(Session& s, const Lines& before, const Lines& after, const char* name) {
    s.keys("u");
    EXPECT_EQ(s.lines(), before) << name << ": u";
    s.keys("u");
    EXPECT_EQ(s.lines(), after) << name << ": u u";
}

TEST(InputMode, TypedTextAndItsUndo) {
    const std::vector<TypingCase> cases = {
        {"i before y", {"xy"}, "li" "ab\rc" + ESC_KEY, {"xab", "cy"}, 1, 0, {"ab\n", "c"}},
        {"a after x", {"xy"}, "a" "12" + ESC_KEY, {"x12y"}, 0, 2, {"12"}},
        {"a on an empty line", {""}, "a" "abc" + ESC_KEY, {"abc"}, 0, 2, {"abc"}},
        {"A at the end", {"one", "two"}, "A" "!" + ESC_KEY, {"one!", "two"}, 0, 3, {"!"}},
        {"I at the start", {"  x"}, "$I" "-" + ESC_KEY, {"-  x"}, 0, 0, {"-"}},
        {"a break at the end of a line", {"abc", "z"}, "$a\r" + ESC_KEY, {"abc", "", "z"}, 1, 0, {"\n"}},
        {"two breaks in the middle", {"abcd"}, "lli\r\r" + ESC_KEY, {"ab", "", "cd"}, 2, 0, {"\n", "\n"}},
        {"a and a break after the cursor char", {"abc"}, "la" "X\rY" + ESC_KEY, {"abX", "Yc"}, 1, 0, {"X\n", "Y"}},
        {"backspace takes back typed text", {"abc"}, "A" "xyz\b\b" + ESC_KEY, {"abcx"}, 0, 3, {"x"}},
        {"DEL is backspace", {"ab"}, "A" "xy\x7f" + ESC_KEY, {"abx"}, 0, 2, {"x"}},
        {"^W takes the word back", {"ab"}, "A" " one two\x17" + ESC_KEY, {"ab one "}, 0, 6, {" one "}},
        {"^V enters Escape and Return", {"ab"}, "A" "\x16\x1b\x16\r" + ESC_KEY, {"ab\x1b\r"}, 0, 3, {"\x1b\r"}},
        {"backspace over a line break's start stays", {"xy"}, "li" "a\rb\b" + ESC_KEY, {"xa", "y"}, 1, 0, {"a\n", ""}},
        {"R overwrites and grows at the end", {"abc"}, "R" "xyzw" + ESC_KEY, {"xyzw"}, 0, 3, {"xyzw"}},
        {"R with backspace gives the old back", {"abcd"}, "R" "xyz\b\b" + ESC_KEY, {"xbcd"}, 0, 0, {"x"}},
        {"R with a break replaces a character", {"abcdef"}, "lR" "x\ry" + ESC_KEY, {"ax", "yef"}, 1, 0, {"x\n", "y"}},
        {"R, break, backspace", {"abcdef"}, "R" "x\ry\b" + ESC_KEY, {"x", "cdef"}, 1, 0, {"x\n", ""}},
        {"r replaces one character", {"abc"}, "lrX", {"aXc"}, 0, 1, {"X"}},
        {"r with Return splits the line", {"abc"}, "lr\r", {"a", "c"}, 1, 0, {"\n"}},
        {"o opens below", {"one", "two"}, "o" "new" + ESC_KEY, {"one", "new", "two"}, 1, 2, {"new"}},
        {"O opens above", {"one", "two"}, "jO" "new" + ESC_KEY, {"one", "new", "two"}, 1, 2, {"new"}},
        {"o on the last line", {"one"}, "o" "a\rb" + ESC_KEY, {"one", "a", "b"}, 2, 0, {"a\n", "b"}},
        {"O on the first line", {"one"}, "O" + ESC_KEY, {"", "one"}, 0, 0, {""}},
    };
    for (const TypingCase& c : cases) {
        EditSession e(c.before);
        Session& s = e.session;
        s.keys(c.keys);
        EXPECT_EQ(s.lines(), c.after) << c.name;
        EXPECT_EQ(s.cursorLine(), c.line) << c.name;
        EXPECT_EQ(s.cursorColumn(), c.col) << c.name;
        EXPECT_EQ(registerTexts(insertRegister), c.typed) << c.name;
        EXPECT_TRUE(modifiedFlag) << c.name;
        EXPECT_EQ(checkLineList(), nullptr) << c.name;
        expectUndoPair(s, c.before, c.after, c.name);
    }
}

TEST(InputMode, NothingTypedClearsTheUndoRecordAndStepsBack) {
    EditSession e({"abcdef"});
    Session& s = e.session;
    s.keys("x");  // something to undo
    s.keys("3li" + ESC_KEY);
    EXPECT_EQ(s.cursorColumn(), 2);
    EXPECT_EQ(undoFields(), NOTHING_TO_UNDO);
    EXPECT_TRUE(modifiedFlag);
    EXPECT_EQ(e.bellsAfter("u"), 1);
    // Not past column 0.
    s.keys("0i" + ESC_KEY);
    EXPECT_EQ(s.cursorColumn(), 0);
    // Typing and erasing it all is nothing typed too.
    s.keys("Axy\b\b" + ESC_KEY);
    EXPECT_EQ(undoFields(), NOTHING_TO_UNDO);
}

TEST(InputMode, EraseKeysStopWhereTheRunBegan) {
    EditSession e({"abc"});
    Session& s = e.session;
    // Nothing typed yet: every erase key rings the bell and erases nothing.
    EXPECT_EQ(e.bellsAfter("la\b\x7f\x17" + ESC_KEY), 3);
    EXPECT_EQ(s.lines(), Lines{"abc"});
    // ^W stops at the start of the run, inside a word.
    s.keys("0a" "xy\x17\x17" + ESC_KEY);
    EXPECT_EQ(s.lines(), Lines{"abc"});
}

TEST(InputMode, AutoindentCarriesTheIndentAndOnlyCtrlDTakesItBack) {
    EditSession e({"    abc"});
    Session& s = e.session;
    s.keys(":se ai\r");
    s.keys("A\r");
    EXPECT_EQ(s.cursorColumn(), 4);
    EXPECT_EQ(e.bellsAfter("\b"), 1);
    s.keys("\x04\x04x" + ESC_KEY);
    EXPECT_EQ(s.lines(), (Lines{"    abc", "  x"}));
    // u takes out the line break and the indented line whole.
    s.keys("u");
    EXPECT_EQ(s.lines(), Lines{"    abc"});
    // Without ai ^D is an ordinary character.
    s.keys(":se noai\r0i\r");
    EXPECT_EQ(e.bellsAfter("\x04" + ESC_KEY), 0);
    EXPECT_EQ(s.line(1), "\x04    abc");
    // With ai: in column 0 of an opened line it rings; on a line that was
    // there it does not erase the line's own characters, which undo could
    // not give back, and is typed instead.
    s.keys("u:se ai\r1Go");
    EXPECT_EQ(e.bellsAfter("\x04" + ESC_KEY), 0);
    EXPECT_EQ(s.line(1), "   ");
    s.keys("u0o");
    s.keys("\x04\x04\x04\x04");
    EXPECT_EQ(e.bellsAfter("\x04" + ESC_KEY), 1);
    s.keys("u1G$a\x04" + ESC_KEY);
    EXPECT_EQ(s.line(0), "    abc\x04");
}

TEST(InputMode, OWithAutoindentIndentsTheOpenedLineAndRepeats) {
    EditSession e({"  one", "two"});
    Session& s = e.session;
    s.keys(":se ai\r");
    s.keys("jO" "x" + ESC_KEY);
    // O takes its indent from the line it opens above: "two" has none.
    EXPECT_EQ(s.lines(), (Lines{"  one", "x", "two"}));
    s.keys("ko" "y" + ESC_KEY);
    EXPECT_EQ(s.lines(), (Lines{"  one", "  y", "x", "two"}));
    // "." opens another line and types the same text (with ai off).
    s.keys(".");
    EXPECT_EQ(s.lines(), (Lines{"  one", "  y", "  y", "x", "two"}));
    EXPECT_TRUE(ai);
}

TEST(InputMode, RepeatTypesTheTextAgain) {
    struct Case {
        const char* name;
        Lines before;
        std::string keys;
        Lines after;
    };
    const std::vector<Case> cases = {
        {"o then .", {"a", "b"}, "o" "hello" + ESC_KEY + "j.", {"a", "hello", "b", "hello"}},
        {"i then .", {"abc"}, "i" "xy" + ESC_KEY + "$.", {"xyabxyc"}},
        {"a then .", {"abc"}, "a" "-" + ESC_KEY + ".", {"a--bc"}},
        {"a break then .", {"ab", "cd"}, "A\r" + ESC_KEY + "j.", {"ab", "", "cd", ""}},
        {"typing over lines then .", {"ab"}, "A" "1\r2" + ESC_KEY + ".", {"ab1", "21", "2"}},
    };
    for (const Case& c : cases) {
        EditSession e(c.before);
        e.session.keys(c.keys);
        EXPECT_EQ(e.session.lines(), c.after) << c.name;
        EXPECT_FALSE(repeatInProgress) << c.name;
    }
}

TEST(InputMode, ReplaceKeepsTheOverwrittenCharactersForUndo) {
    EditSession e({"abc"});
    Session& s = e.session;
    s.keys("R" "xyzw" + ESC_KEY);
    EXPECT_EQ(registerTexts(unnamedRegister), Lines{"abc"});
    EXPECT_EQ(undoFields(), (std::vector<int>{0, 0, 0, 3, 0, 0}));
    s.keys("u");
    EXPECT_EQ(s.lines(), Lines{"abc"});
    EXPECT_EQ(registerTexts(unnamedRegister), Lines{"xyzw"});
    // On an empty line there is nothing overwritten.
    s.keys("o" + ESC_KEY + "R" "new" + ESC_KEY);
    EXPECT_EQ(registerTexts(unnamedRegister), Lines{""});
    s.keys("u");
    EXPECT_EQ(s.lines(), (Lines{"abc", ""}));
}

TEST(InputMode, REscapeOnlyClearsTheMessageLine) {
    EditSession e({"abc"});
    Session& s = e.session;
    s.keys("dd");  // leaves a message to clear
    s.keys("r" + ESC_KEY);
    EXPECT_EQ(s.lines(), Lines{""});
    EXPECT_EQ(s.messageLine(), "");
}

TEST(InputMode, AbbreviationsExpandAfterAWordOfThisRun) {
    struct Case {
        std::string keys;
        const char* line;
    };
    const Case cases[] = {
        {"A teh " + ESC_KEY, "x the "},
        {"A teh," + ESC_KEY, "x the,"},
        {"A teh" + ESC_KEY, "x the"},
        {"A tehx" + ESC_KEY, "x tehx"},
        {"A teh\r" + ESC_KEY, "x the"},
        // The word began before this run: "x" then "teh" is "xteh".
        {"Ateh " + ESC_KEY, "xteh "},
    };
    for (const Case& c : cases) {
        EditSession e({"x"});
        e.session.keys(":ab teh the\r");
        e.session.keys(c.keys);
        EXPECT_EQ(e.session.line(0), c.line) << c.keys;
    }
}

TEST(InputMode, InputMapsReplaceTheirKeys) {
    EditSession e({""});
    Session& s = e.session;
    keyTableAdd(inputMaps, "", "jj", "!!");
    s.keys("a" "xjjy" + ESC_KEY);
    EXPECT_EQ(s.line(0), "x!!y");
    // Keys of the expansion are not expanded again, and a map only counts
    // what this run typed.
    s.keys("o" "j" + ESC_KEY + "0ij" + ESC_KEY);
    EXPECT_EQ(s.line(1), "jj");
}

TEST(InputMode, ALineOf512CellsTakesNoMoreKeys) {
    EditSession e({std::string(505, 'a')});
    Session& s = e.session;
    s.keys("A" "bbbbbbbxyz" + ESC_KEY);
    // Seven more make 512 cells; the next key ends the run and is dropped.
    EXPECT_EQ(s.line(0), std::string(505, 'a') + "bbbbbbb");
    EXPECT_EQ(s.row(23).substr(0, 13), "Line too long");
    EXPECT_EQ(s.messageLine(), "Press return to continue");
    s.keys("yz\r");
    EXPECT_EQ(s.line(0).size(), 512u);
    // The typed text is undone like any other.
    s.keys("u");
    EXPECT_EQ(s.line(0), std::string(505, 'a'));
}

TEST(InputMode, AutoindentInFrontOfALongRestNeverOverrunsTheWorkingLine) {
    // A break at column 0 puts the whole indentation in front of the whole
    // line: 78 + 508 bytes, more than the working line starts with, which
    // grows instead of overflowing.
    std::string indent(78, ' ');
    std::string rest(430, 'x');
    EditSession e({indent + rest});
    Session& s = e.session;
    s.keys(":se ai\r0i\r" + ESC_KEY);
    EXPECT_EQ(s.line(0), "");
    EXPECT_EQ(s.line(1), indent + indent + rest);
    EXPECT_TRUE(heapIsConsistent());
    s.keys("u");
    EXPECT_EQ(s.lines(), Lines{indent + rest});
}

TEST(InputMode, WrapMarginMovesTheWordToANewLine) {
    EditSession e({""});
    Session& s = e.session;
    s.keys(":se wm=10\r");
    // Display column 70 is the last before the margin: the d of "word"
    // passes it, and the whole word moves.
    std::string words = std::string(66, 'a') + " word";
    s.keys("a" + words + ESC_KEY);
    const Lines wrapped{std::string(66, 'a'), "word"};
    EXPECT_EQ(s.lines(), wrapped);
    EXPECT_EQ(s.cursorLine(), 1);
    EXPECT_EQ(s.cursorColumn(), 3);
    expectUndoPair(s, Lines{""}, wrapped, "wrap");
    // A word that starts the line is not moved; a blank typed past the
    // margin breaks the line at that blank.
    s.keys("o" + std::string(71, 'b') + " c" + ESC_KEY);
    EXPECT_EQ(s.lines(), (Lines{std::string(66, 'a'), "word", std::string(71, 'b'), "c"}));
}

TEST(InputMode, IndicatorAndCursorShape) {
    EditSession e({"abc"});
    Session& s = e.session;
    s.keys("a");
    EXPECT_EQ(s.messageLine().substr(69), "Input Mode");
    EXPECT_EQ(screenGrid.cursorShape, CursorShape::block);
    s.keys(ESC_KEY);
    EXPECT_EQ(s.messageLine(), "");
    EXPECT_EQ(screenGrid.cursorShape, CursorShape::underline);
    s.keys(":se nosho\ra");
    EXPECT_EQ(s.messageLine().find("Input Mode"), std::string::npos);
    s.keys(ESC_KEY);
}

TEST(InputMode, TheWindowFollowsTheTyping) {
    EditSession e({"first", "second"});
    Session& s = e.session;
    s.keys("A" + std::string(80, 'x'));
    // The line needs a second row: "second" moves down under it.
    EXPECT_EQ(s.row(0), "first" + std::string(75, 'x'));
    EXPECT_EQ(s.row(1).substr(0, 6), "xxxxx ");
    EXPECT_EQ(s.row(2).substr(0, 7), "second ");
    EXPECT_EQ(s.cursorScreenRow(), 1);
    EXPECT_EQ(s.cursorScreenCol(), 5);
    s.keys("\r");
    EXPECT_EQ(s.row(2).substr(0, 2), "  ");
    EXPECT_EQ(s.row(3).substr(0, 7), "second ");
    s.keys(ESC_KEY);
    EXPECT_EQ(s.row(2).substr(0, 7), "       ");
    EXPECT_EQ(s.row(3).substr(0, 7), "second ");
    // With line numbers the lines below carry their new numbers while the
    // new line is being typed.
    s.keys(":se nu\r1Go");
    EXPECT_EQ(s.row(3).substr(0, 9), "     3   ");
    EXPECT_EQ(s.row(4).substr(0, 14), "     4  second");
    s.keys(ESC_KEY);
}

}  // namespace
}  // namespace zu::test
