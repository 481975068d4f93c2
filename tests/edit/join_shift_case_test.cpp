// J, the shift operators < and >, and ~: the text after each, the cursor,
// the unnamed register, the undo record, and the text after u and u again.
#include <gtest/gtest.h>

#include "edit/join_shift_case.h"
#include "edit_test_support.h"
#include "text/marks.h"
#include "platform/heap.h"
#include "platform/platform_test_hooks.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

const std::string TAB = "\t";
constexpr int W = WHOLE_LINE;

struct EditCase {
    const char* name;
    Lines before;
    std::string keys;  // from line 0, column 0
    Lines after;
    int line;
    int col;
    std::vector<int> undo;  // the undo record afterwards
};

// Every case changes the text, records how to swap it back, and u then u
// again give the text before and after.
void checkChangeAndUndo(const EditCase& c, const Lines& registerAfter) {
    EditSession e(c.before);
    Session& s = e.session;
    EXPECT_EQ(e.bellsAfter(c.keys), 0) << c.name;
    EXPECT_EQ(s.lines(), c.after) << c.name;
    EXPECT_EQ(s.cursorLine(), c.line) << c.name;
    EXPECT_EQ(s.cursorColumn(), c.col) << c.name;
    EXPECT_EQ(registerTexts(unnamedRegister), registerAfter) << c.name;
    EXPECT_EQ(unnamedRegister->kind, TextShape::lines) << c.name;
    EXPECT_EQ(unnamedRegister->state, RegisterState::owned) << c.name;
    EXPECT_EQ(undoFields(), c.undo) << c.name;
    EXPECT_TRUE(modifiedFlag) << c.name;
    EXPECT_EQ(checkLineList(), nullptr) << c.name;
    EXPECT_EQ(e.bellsAfter("u"), 0) << c.name;
    EXPECT_EQ(s.lines(), c.before) << c.name << ": u";
    EXPECT_EQ(e.bellsAfter("u"), 0) << c.name;
    EXPECT_EQ(s.lines(), c.after) << c.name << ": u u";
}

// The old lines of the range, as the register holds them.
Lines withNewlines(const Lines& lines, int first, int last) {
    Lines texts;
    for (int i = first; i <= last; ++i) texts.push_back(lines[i] + "\n");
    return texts;
}

TEST(Join, JoinsTwoLinesWithOneBlank) {
    const Lines THREE{"abc", "  def", "ghi"};
    const std::vector<EditCase> cases = {
        {"leading blanks of the next line go", THREE, "J", {"abc def", "ghi"}, 0, 3, {0, -1, 0, W, 0, -1}},
        {"leading tabs go too", {"a", "\t \tb", "c"}, "J", {"a b", "c"}, 0, 1, {0, -1, 0, W, 0, -1}},
        {"the count is not used", THREE, "3J", {"abc def", "ghi"}, 0, 3, {0, -1, 0, W, 0, -1}},
        {"a trailing blank stays", {"abc ", "def", "x"}, "J", {"abc  def", "x"}, 0, 4, {0, -1, 0, W, 0, -1}},
        {"an empty cursor line gives a leading blank", {"", "def", "x"}, "J", {" def", "x"}, 0, 0,
         {0, -1, 0, W, 0, -1}},
        {"an empty next line gives a trailing blank", {"abc", "", "x"}, "J", {"abc ", "x"}, 0, 3,
         {0, -1, 0, W, 0, -1}},
        // The old lines go back after the line above them.
        {"the last two lines", THREE, "jJ", {"abc", "  def ghi"}, 1, 5, {1, -1, 1, W, 0, W}},
        // The only two lines: the restore line is -1, which undo reads as
        // before line 0.
        {"the only two lines", {"abc", "  def"}, "J", {"abc def"}, 0, 3, {0, -1, 0, W, -1, W}},
    };
    for (const EditCase& c : cases) {
        int line = c.line;
        checkChangeAndUndo(c, withNewlines(c.before, line, line + 1));
    }
}

TEST(Join, TheWindowShowsTheJoinedLine) {
    EditSession e({"abc", "def", "ghi", "jkl"});
    Session& s = e.session;
    s.keys("jJ");
    EXPECT_EQ(s.row(1).substr(0, 8), "def ghi ");
    EXPECT_EQ(s.row(2).substr(0, 4), "jkl ");
    EXPECT_EQ(s.row(3).substr(0, 2), "~ ");
    EXPECT_EQ(s.cursorScreenRow(), 1);
    EXPECT_EQ(s.cursorScreenCol(), 3);
}

// A joined line that would run past the last text row moves the window up:
// the line shows whole and the cursor never lands on the message line.
TEST(Join, ALineGrowingPastTheBottomMovesTheWindowUp) {
    Lines lines(30, "x");
    lines[23] = std::string(80, 'a');
    EditSession e(lines);
    Session& s = e.session;
    s.keys("24G");
    ASSERT_EQ(s.cursorScreenRow(), 23);
    s.keys("J");
    EXPECT_EQ(s.line(23), std::string(80, 'a') + " x");
    EXPECT_EQ(s.cursorScreenRow(), 23);
    EXPECT_EQ(s.cursorScreenCol(), 0);
    EXPECT_EQ(s.row(21).substr(0, 2), "x ");
    EXPECT_EQ(s.row(22), std::string(80, 'a'));
    EXPECT_EQ(s.row(23).substr(0, 3), " x ");
    s.keys("u");
    EXPECT_EQ(s.lines(), lines);
}

TEST(Join, FailuresChangeNothing) {
    struct Case {
        const char* name;
        Lines before;  // after a line "zz" that x changes first
        std::string position;
        const char* message;  // null: not checked
    };
    const std::string half(256, 'a');
    const std::vector<Case> cases = {
        {"the last line", {"abc", "def"}, "G", nullptr},
        {"the only line", {}, "", nullptr},
        {"512 cells together", {half, half, "x"}, "j", "Line would be too long"},
        // Tabs count as the cells they take.
        {"tabs count as their cells", {std::string(63, '\t') + "a", std::string(7, 'b')}, "j",
         "Line would be too long"},
    };
    for (const Case& c : cases) {
        Lines lines{"zz"};
        lines.insert(lines.end(), c.before.begin(), c.before.end());
        EditSession e(lines);
        Session& s = e.session;
        s.keys("x" + c.position);
        Lines before = s.lines();
        std::vector<int> record = undoFields();
        EXPECT_EQ(e.bellsAfter("J"), 1) << c.name;
        EXPECT_EQ(s.lines(), before) << c.name;
        if (c.message) {
            EXPECT_EQ(s.messageLine(), c.message) << c.name;
        }
        EXPECT_EQ(undoFields(), record) << c.name;
    }
    // One cell less joins.
    EditSession e({std::string(256, 'a'), std::string(255, 'b')});
    EXPECT_EQ(e.bellsAfter("J"), 0);
    EXPECT_EQ(e.session.line(0), std::string(256, 'a') + " " + std::string(255, 'b'));
}

TEST(Join, MarksFollowTheLines) {
    EditSession e({"one", "two", "three", "four"});
    Session& s = e.session;
    s.keys("4Gma" "2Gmb" "1GmcJ");
    EXPECT_EQ(markedLine('a'), 2);
    EXPECT_EQ(markedLine('b'), -1);
    EXPECT_EQ(markedLine('c'), 0);
}

TEST(Shift, DoubledFormsShiftCountLines) {
    const Lines FOUR{"one", "two", "three", "four"};
    const std::vector<EditCase> cases = {
        {">>", FOUR, ">>", {TAB + "one", "two", "three", "four"}, 0, 0, {0, -1, 0, W, 0, -1}},
        {"3>>", FOUR, "j3>>", {"one", TAB + "two", TAB + "three", TAB + "four"}, 1, 0, {1, -1, 3, W, 0, W}},
        {"3>> cut at the last line", FOUR, "2j3>>", {"one", "two", TAB + "three", TAB + "four"}, 2, 0,
         {2, -1, 3, W, 1, W}},
        {"<<", {TAB + "one", TAB + TAB + "two", "x"}, "2<<", {"one", TAB + "two", "x"}, 0, 0, {0, -1, 1, W, 0, -1}},
        // >< is a doubled form too: the second character is not compared.
        {"><", FOUR, "><", {TAB + "one", "two", "three", "four"}, 0, 0, {0, -1, 0, W, 0, -1}},
    };
    for (const EditCase& c : cases)
        checkChangeAndUndo(c, withNewlines(c.before, c.undo[0], c.undo[2]));
}

TEST(Shift, LeftShiftTakesOneTabStop) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"ten blanks leave two", std::string(10, ' ') + "x", "  x"},
        {"exactly ts blanks", std::string(8, ' ') + "x", "x"},
        {"fewer blanks all go", "   x", "x"},
        {"a tab goes", "\t\tx", "\tx"},
        {"three blanks and a tab all go", "   \tx", "x"},
        {"seven blanks and a tab", "       \tx", "x"},
        {"a blank after a tab stays", "\t x", " x"},
        {"no indentation", "x  y", "x  y"},
        {"an empty line", "", ""},
    };
    for (const Case& c : cases) {
        EditSession e({c.before, "end"});
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter("<<"), 0) << c.name;
        EXPECT_EQ(s.line(0), c.after) << c.name;
        s.keys("u");
        EXPECT_EQ(s.line(0), c.before) << c.name << ": u";
    }
    // The tab stop follows option ts.
    EditSession e({std::string(10, ' ') + "x", "end"});
    e.session.keys(":se ts=4\r<<");
    EXPECT_EQ(e.session.line(0), std::string(6, ' ') + "x");
}

TEST(Shift, AddressTargets) {
    const Lines SIX{"one", "two", "three", "", "five", "six"};
    auto shifted = [&](int first, int last) {
        Lines lines = SIX;
        for (int i = first; i <= last; ++i) lines[i] = TAB + lines[i];
        return lines;
    };
    const std::vector<EditCase> cases = {
        {"to a mark below", SIX, "3Gma1G" ">'a", shifted(0, 2), 0, 0, {0, -1, 2, W, 0, -1}},
        {"to a mark above: the cursor goes there", SIX, "2Gma5G" ">'a", shifted(1, 4), 1, 0,
         {1, -1, 4, W, 1, -1}},
        {"to the paragraph end", SIX, "j>}", shifted(1, 3), 1, 0, {1, -1, 3, W, 1, -1}},
        {"the last paragraph runs to the end", SIX, "5G>}", shifted(4, 5), 4, 0, {4, -1, 5, W, 3, W}},
        {"to a search match", SIX, ">/fiv\r", shifted(0, 4), 0, 0, {0, -1, 4, W, 0, -1}},
        {"to a search match above", SIX, "G>?two\r", shifted(1, 5), 1, 0, {1, -1, 5, W, 0, W}},
        {"to the last line", SIX, "4G>$", shifted(3, 5), 3, 0, {3, -1, 5, W, 2, W}},
        // The digits are the address; the key after them only ends it.
        {"to a line number", SIX, ">3G", shifted(0, 2), 0, 0, {0, -1, 2, W, 0, -1}},
        {"to a search match with an offset", SIX, ">/two/+1\r", shifted(0, 2), 0, 0, {0, -1, 2, W, 0, -1}},
        {"to a line number with an offset", SIX, ">2+", shifted(0, 2), 0, 0, {0, -1, 2, W, 0, -1}},
        {"to the cursor line", SIX, "3G>.", shifted(2, 2), 2, 0, {2, -1, 2, W, 2, -1}},
    };
    for (const EditCase& c : cases)
        checkChangeAndUndo(c, withNewlines(c.before, c.undo[0], c.undo[2]));
}

TEST(Shift, TargetsThatAreNoLineFailAndChangeNothing) {
    struct Case {
        const char* name;
        std::string motion;
    };
    const std::vector<Case> cases = {
        {"G is no line address", "G"},
        {"a word motion", "w"},
        {"a mark not set", "'q"},
        // The key after the digits ends the address: 9G reads as line 9.
        {"a line past the end", "9G"},
        {"past the end by an offset", "/three/+1\r"},
        {"above the first line", "-"},
        {"a search without a match", "/nowhere\r"},
    };
    const Lines before{TAB + "one", "  two", TAB + "three"};
    for (const char* op : {">", "<"}) {
        for (const Case& c : cases) {
            EditSession e(before);
            Session& s = e.session;
            s.keys("Gx1G");
            Lines changed = s.lines();
            std::vector<int> record = undoFields();
            EXPECT_EQ(e.bellsAfter(op + c.motion), 1) << op << c.name;
            EXPECT_EQ(s.lines(), changed) << op << c.name;
            EXPECT_EQ(undoFields(), record) << op << c.name;
        }
        // A mark left on a line that is gone names no line: the lines
        // past the end are never reached.
        EditSession e(before);
        e.session.keys("3Gma" "dd" "1G");
        EXPECT_EQ(e.bellsAfter(op + std::string("'a")), 1) << op;
        EXPECT_EQ(e.session.lines(), (Lines{TAB + "one", "  two"})) << op;
    }
}

// The shift runs its substitute on its own behalf: no count message, and
// the & command repeats it on the cursor line.
TEST(Shift, RunsThroughTheSubstituteCommand) {
    EditSession e({"one", "two", "three"});
    Session& s = e.session;
    s.keys("2>>");
    EXPECT_EQ(s.messageLine(), "");
    EXPECT_EQ(s.row(0).substr(0, 11), "        one");
    s.keys("3G&");
    EXPECT_EQ(s.lines(), (Lines{TAB + "one", TAB + "two", TAB + "three"}));
}

// The shift moves the character under the cursor onto the line's second
// row; the cursor, back at the line's start, is on its first row, and the
// window stays sound for what follows (deleting every line once walked off
// the top of the list and crashed).
TEST(Shift, ACursorColumnPushedOntoTheNextRowKeepsTheWindowSound) {
    EditSession e({std::string(75, 'a')});
    Session& s = e.session;
    EXPECT_EQ(e.bellsAfter("74|>>"), 0);
    EXPECT_EQ(s.line(0), TAB + std::string(75, 'a'));
    EXPECT_EQ(s.cursorColumn(), 0);
    EXPECT_EQ(s.cursorScreenRow(), 0);
    EXPECT_EQ(s.row(1).substr(0, 3), "aaa");
    s.keys(":g/a/d\r");
    EXPECT_EQ(s.lines(), Lines{""});
    EXPECT_EQ(s.cursorScreenRow(), 0);
    EXPECT_EQ(s.row(1).substr(0, 1), "~");
    EXPECT_EQ(checkLineList(), nullptr);
}

// A shift that makes the bottom line of the window take another row moves
// the window up, so that the line shows whole and the cursor stays on it.
TEST(Shift, ABottomLineThatGrowsARowMovesTheWindowUp) {
    Lines lines;
    for (int i = 0; i < 40; ++i) lines.push_back("line " + std::to_string(i));
    lines[23] = std::string(75, 'b');
    EditSession e(lines);
    Session& s = e.session;
    EXPECT_EQ(e.bellsAfter("24G"), 0);
    ASSERT_EQ(s.cursorScreenRow(), 23);
    EXPECT_EQ(e.bellsAfter(">>"), 0);
    EXPECT_EQ(s.line(23), TAB + std::string(75, 'b'));
    EXPECT_EQ(s.cursorScreenRow(), 22);
    EXPECT_EQ(s.row(22), std::string(8, ' ') + std::string(72, 'b'));
    EXPECT_EQ(s.row(23).substr(0, 4), "bbb ");
    EXPECT_EQ(s.row(21).substr(0, 8), "line 22 ");
}

// The blanks a left shift takes first may stand under the cursor; a Ctrl-C
// that then stops the shift's substitute must not leave the cursor past the
// end of its shortened line.
TEST(Shift, ALeftShiftStoppedHalfwayLeavesTheCursorOnItsLine) {
    EditSession e({std::string(40, ' ') + "k", "next"});
    Session& s = e.session;
    EXPECT_EQ(e.bellsAfter("40|"), 0);
    ASSERT_EQ(s.cursorColumn(), 39);
    CommandCounter counter(1000);
    counter.breakAt(1);
    s.keys("<<");
    const int last = static_cast<int>(s.line(0).size()) - 1;
    EXPECT_LT(last, 39);
    EXPECT_LE(s.cursorColumn(), last);
    EXPECT_EQ(checkLineList(), nullptr);
}

TEST(Shift, ShortMemoryAsksBeforeGoingOnWithoutUndo) {
    const Lines big(5, std::string(500, 'x'));
    std::size_t used = 0;
    {
        EditSession probe(big);
        used = heapBudget() - static_cast<std::size_t>(heapUntouchedBytes());
    }
    EditSession e(big, {{"ZUHEAP", std::to_string(used + 9000)}});
    Session& s = e.session;
    s.keys("5>>");
    EXPECT_EQ(s.messageLine(), "Caution: \"undo\" won't reverse this command - proceed? (y or n):");
    EXPECT_EQ(e.bellsAfter("n"), 0);
    EXPECT_EQ(s.lines(), big);
    s.keys("5>>y");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.line(i), TAB + big[i]) << i;
    EXPECT_EQ(undoFields(), NOTHING_TO_UNDO);
    EXPECT_EQ(e.bellsAfter("u"), 1);
}

TEST(ToggleCase, SwitchesOneLetterAndMovesRight) {
    struct Case {
        const char* name;
        Lines before;
        std::string keys;
        Lines after;
        int col;
    };
    const std::vector<Case> cases = {
        {"lower to upper", {"abc"}, "~", {"Abc"}, 1},
        {"upper to lower", {"ABC"}, "l~", {"AbC"}, 2},
        {"the count is not used", {"abc"}, "3~", {"Abc"}, 1},
        {"twice", {"abc"}, "~~", {"ABc"}, 2},
        {"the last character: the cursor stays", {"abc"}, "$~", {"abC"}, 2},
        {"with a count at the end", {"abc"}, "$5~", {"abC"}, 2},
        {"a digit only moves", {"1bc"}, "~", {"1bc"}, 1},
        {"punctuation only moves", {"[x"}, "~", {"[x"}, 1},
        {"an empty line", {"", "x"}, "~", {"", "x"}, 0},
    };
    for (const Case& c : cases) {
        EditSession e(c.before);
        Session& s = e.session;
        s.keys("yy");
        EXPECT_EQ(e.bellsAfter(c.keys), 0) << c.name;
        EXPECT_EQ(s.lines(), c.after) << c.name;
        EXPECT_EQ(s.cursorLine(), 0) << c.name;
        EXPECT_EQ(s.cursorColumn(), c.col) << c.name;
        EXPECT_EQ(s.row(0).substr(0, c.after[0].size()), c.after[0]) << c.name;
        // Nothing to undo, and the unnamed register is emptied.
        EXPECT_EQ(unnamedRegister->lineCount, 0) << c.name;
        EXPECT_EQ(undoFields(), NOTHING_TO_UNDO) << c.name;
        EXPECT_TRUE(modifiedFlag) << c.name;
        EXPECT_EQ(e.bellsAfter("u"), 1) << c.name;
        EXPECT_EQ(s.lines(), c.after) << c.name;
    }
}

TEST(ToggleCase, EndsTheUndoOfAnEarlierChange) {
    EditSession e({"abc def"});
    Session& s = e.session;
    s.keys("dw~");
    EXPECT_EQ(s.line(0), "Def");
    EXPECT_EQ(e.bellsAfter("u"), 1);
    EXPECT_EQ(s.line(0), "Def");
}

}  // namespace
}  // namespace zu::test
