// Motions in a buffer shown by characters: each moves over whole
// characters (a wide one, one with a joining mark) and never leaves the
// cursor inside one, while the same keys on the same text in the byte
// view move over bytes exactly as before.
#include <gtest/gtest.h>

#include "harness/session.h"
#include "motion/char_find.h"
#include "motion/text_objects.h"
#include "motion/word_motions.h"
#include "motion_test_support.h"
#include "shell/command_reentry.h"
#include "text/marks.h"
#include "text/text_view.h"

namespace zu::test {
namespace {

// Where a motion leaves the cursor in each view: the line and byte index,
// and in the character view the cell the cursor is shown in (in the byte
// view every byte takes a cell, so the cell is the index there).
struct ViewCase {
    std::string position;  // typed first
    std::string motion;
    int line;
    int charCol;
    int charCell;
    bool charFails;
    int byteCol;
    bool byteFails;
};

// How the motion reaches the editor: typed, or dispatched as one command
// string (a character argument of several bytes arrives whole that way, as
// from a map or a repeat).
enum class Send { typed, dispatched };

void runInBothViews(const std::string& text, const std::vector<ViewCase>& cases, Send send = Send::typed) {
    for (View view : {View::characters, View::bytes}) {
        const bool characters = view == View::characters;
        Session s(viewSetup(text, view));
        ASSERT_EQ(byCharacters(), characters);
        for (const ViewCase& c : cases) {
            const std::string what = (characters ? "characters: " : "bytes: ") + c.position + " then " + c.motion;
            s.keys(c.position);
            int bells = s.bells();
            bool failed = false;
            if (send == Send::typed) {
                s.keys(c.motion);
                EXPECT_LE(s.bells() - bells, 1) << what;
                failed = s.bells() != bells;
            } else {
                failed = dispatchCommand(c.motion.c_str()) == CommandResult::failed;
            }
            EXPECT_EQ(s.cursorLine(), c.line) << what;
            EXPECT_EQ(s.cursorColumn(), characters ? c.charCol : c.byteCol) << what;
            EXPECT_EQ(s.cursorScreenCol(), characters ? c.charCell : c.byteCol) << what;
            EXPECT_EQ(failed, characters ? c.charFails : c.byteFails) << what;
        }
    }
}

// a é € 日 😀 é(e and a mark) z
//   bytes: a 0, é 1-2, € 3-5, 日 6-8, 😀 9-12, e+mark 13-15, z 16
//   cells: a 0, é 1, € 2, 日 3-4, 😀 5-6, e+mark 7, z 8
const std::string MIXED = "a" + E_ACUTE + EURO + SUN + GRIN + E_MARKED + "z";

TEST(CharacterViewMotions, LeftRightAndTheirCountsStepWholeCharacters) {
    runInBothViews(MIXED + "\n", {
        {"0", "l", 0, 1, 1, false, 1, false},
        {"0", " ", 0, 1, 1, false, 1, false},
        {"0", KEY_RIGHT, 0, 1, 1, false, 1, false},
        {"0", "3l", 0, 6, 3, false, 3, false},
        {"0", "4l", 0, 9, 5, false, 4, false},
        {"0", "5l", 0, 13, 7, false, 5, false},
        {"0", "6l", 0, 16, 8, false, 6, false},
        // One past the last character fails and the cursor stays.
        {"0", "7l", 0, 0, 0, true, 7, false},
        {"0", "16l", 0, 0, 0, true, 16, false},
        {"0", "17l", 0, 0, 0, true, 0, true},
        {"0", "$", 0, 16, 8, false, 16, false},
        {"$", "h", 0, 13, 7, false, 15, false},
        {"$", "\b", 0, 13, 7, false, 15, false},
        {"$", "\x7f", 0, 13, 7, false, 15, false},
        {"$", KEY_LEFT, 0, 13, 7, false, 15, false},
        {"$", "2h", 0, 9, 5, false, 14, false},
        {"$", "6h", 0, 0, 0, false, 10, false},
        {"$", "7h", 0, 16, 8, true, 9, false},
        {"04l", "0", 0, 0, 0, false, 0, false},
    });
}

TEST(CharacterViewMotions, BarCountsCellsAndTakesTheCharacterCoveringOne) {
    runInBothViews(MIXED + "\n", {
        {"0", "4|", 0, 6, 3, false, 3, false},  // the first cell of 日
        {"0", "5|", 0, 6, 3, false, 4, false},  // its second cell
        {"0", "7|", 0, 9, 5, false, 6, false},  // the second cell of 😀
        {"0", "8|", 0, 13, 7, false, 7, false},
        {"0", "99|", 0, 16, 8, false, 16, false},
        {"$", "1|", 0, 0, 0, false, 0, false},
    });
}

// 0: MIXED, 1: ten letters, 2: five wide characters, 3: empty, 4: x 😀 y
const std::string LINES = textOf({MIXED, "abcdefghij", SUN + BOOK + SUN + BOOK + SUN, "", "x" + GRIN + "y"});

TEST(CharacterViewMotions, UpAndDownKeepTheColumnInCells) {
    runInBothViews(LINES, {
        {"1G04l", "j", 1, 5, 5, false, 4, false},
        {"1G04l", KEY_DOWN, 1, 5, 5, false, 4, false},
        {"1G04l", "jk", 0, 9, 5, false, 4, false},  // back onto 😀, not next to it
        // Cell 3 is the second half of the second wide character there.
        {"2G3l", "j", 2, 3, 2, false, 3, false},
        {"2G3l", "jk", 1, 3, 3, false, 3, false},
        {"2G3l", "jj", 3, 0, 0, false, 0, false},
        {"2G3l", "jjj", 4, 5, 3, false, 3, false},
        {"5Gl", "kk", 2, 0, 0, false, 1, false},
        {"5Gl", KEY_UP, 3, 0, 0, false, 0, false},
        // After $ each line is entered on its last character.
        {"1G$", "j", 1, 9, 9, false, 9, false},
        {"1G$", "jj", 2, 12, 8, false, 14, false},
        {"3G$", "jj", 4, 5, 3, false, 5, false},
    });
}

// é € 日 😀 é(e and a mark) z € 日 x
//   bytes: é 0-1, € 2-4, 日 5-7, 😀 8-11, e+mark 12-14, z 15, € 16-18, 日 19-21, x 22
//   cells: é 0, € 1, 日 2-3, 😀 4-5, e+mark 6, z 7, € 8, 日 9-10, x 11
// The byte view seeks the first byte of the argument only, as it always has.
const std::string FIND_LINE = E_ACUTE + EURO + SUN + GRIN + E_MARKED + "z" + EURO + SUN + "x";

TEST(CharacterViewMotions, FindSeeksTheWholeCharacterAndTillStopsACharacterShort) {
    runInBothViews(FIND_LINE + "\n",
                   {
                       {"0", "f" + EURO, 0, 2, 1, false, 2, false},
                       {"0", "2f" + EURO, 0, 16, 8, false, 16, false},
                       {"0", "3f" + EURO, 0, 0, 0, true, 0, true},
                       {"0", "f" + GRIN, 0, 8, 4, false, 8, false},
                       {"0", "fe", 0, 12, 6, false, 12, false},
                       {"0", "fq", 0, 0, 0, true, 0, true},
                       {"0", "t" + SUN, 0, 2, 1, false, 4, false},
                       {"0", "2t" + SUN, 0, 16, 8, false, 18, false},
                       {"0", "t" + GRIN, 0, 5, 2, false, 7, false},
                       // The character before z is the e with its mark.
                       {"0", "tz", 0, 12, 6, false, 14, false},
                       {"$", "F" + EURO, 0, 16, 8, false, 16, false},
                       {"$", "2F" + EURO, 0, 2, 1, false, 2, false},
                       {"$", "F" + E_ACUTE, 0, 0, 0, false, 0, false},
                       {"$", "T" + EURO, 0, 19, 9, false, 17, false},
                       {"$", "T" + GRIN, 0, 12, 6, false, 9, false},
                       {"$", "T" + E_ACUTE, 0, 2, 1, false, 1, false},
                       // A mark sought alone is found in the character it
                       // joins, and the cursor stands on that character.
                       {"$", "F" + ACUTE_MARK, 0, 12, 6, false, 13, false},
                       {"0", "f" + ACUTE_MARK, 0, 12, 6, false, 13, false},
                   },
                   Send::dispatched);
}

// € and — share their first byte, so only the whole character tells them
// apart: € 0-2, — 3-5, € 6-8, — 9-11, x 12 (one cell each).
const std::string SHARED_LEAD = EURO + EM_DASH + EURO + EM_DASH + "x";

TEST(CharacterViewMotions, FindTellsCharactersWithTheSameFirstByteApart) {
    runInBothViews(SHARED_LEAD + "\n",
                   {
                       {"0", "f" + EURO, 0, 6, 2, false, 3, false},
                       {"0", "f" + EM_DASH, 0, 3, 1, false, 3, false},
                       {"0", "2f" + EM_DASH, 0, 9, 3, false, 6, false},
                       {"0", "t" + EURO, 0, 3, 1, false, 2, false},
                       {"$", "F" + EURO, 0, 6, 2, false, 9, false},
                       {"$", "T" + EURO, 0, 9, 3, false, 10, false},
                   },
                   Send::dispatched);
}

TEST(CharacterViewMotions, RepeatedFindsSeekTheWholeCharacterAgain) {
    Session s(viewSetup(SHARED_LEAD + "\n", View::characters));
    ASSERT_EQ(dispatchCommand(("f" + EURO).c_str()), CommandResult::done);
    EXPECT_EQ(std::string(lastFindChar.bytes), EURO);
    EXPECT_EQ(s.cursorColumn(), 6);
    EXPECT_EQ(dispatchCommand(";"), CommandResult::failed);  // no € after it, though a — follows
    EXPECT_EQ(s.cursorColumn(), 6);
    EXPECT_EQ(dispatchCommand(","), CommandResult::done);
    EXPECT_EQ(s.cursorColumn(), 0);
    EXPECT_EQ(dispatchCommand(";"), CommandResult::done);
    EXPECT_EQ(s.cursorColumn(), 6);
    EXPECT_EQ(std::string(lastFindChar.bytes), EURO);
}

TEST(CharacterViewMotions, FindFromAMarkInsideACharacterGoesOnPastIt) {
    Session s(viewSetup(FIND_LINE + "\n", View::characters));
    ASSERT_EQ(dispatchCommand(("f" + ACUTE_MARK).c_str()), CommandResult::done);
    EXPECT_EQ(s.cursorColumn(), 12);
    EXPECT_EQ(dispatchCommand(";"), CommandResult::failed);
    EXPECT_EQ(s.cursorColumn(), 12);
    // A till next to its character stays, and so does its repeat.
    s.keys("0");
    EXPECT_EQ(dispatchCommand(("t" + EURO).c_str()), CommandResult::done);
    EXPECT_EQ(dispatchCommand(";"), CommandResult::done);
    EXPECT_EQ(s.cursorColumn(), 0);
}

// The operators take the target as findCharTarget gives it, so it must be
// a character's start itself, not one the cursor placement corrects.
TEST(CharacterViewMotions, FindTargetsAreCharacterStarts) {
    Session s(viewSetup(FIND_LINE + "\n", View::characters));
    EXPECT_EQ(findCharTarget('t', SUN.c_str(), 1), 2);
    EXPECT_EQ(findCharTarget('t', "z", 1), 12);
    EXPECT_EQ(findCharTarget('f', ACUTE_MARK.c_str(), 1), 12);
    s.keys("$");
    EXPECT_EQ(findCharTarget('T', GRIN.c_str(), 1), 12);
    EXPECT_EQ(findCharTarget('T', EURO.c_str(), 2), 5);
}

TEST(CharacterViewMotions, ByteViewRemembersTheFirstByteOnly) {
    Session s(viewSetup(FIND_LINE + "\n", View::bytes));
    ASSERT_EQ(dispatchCommand(("f" + EURO).c_str()), CommandResult::done);
    EXPECT_EQ(lastFindChar, EURO[0]);
    EXPECT_EQ(dispatchCommand(";"), CommandResult::done);
    EXPECT_EQ(s.cursorColumn(), 16);
}

// wordTarget on one line in each view: outside ASCII a letter or digit is
// a word character and anything else punctuation in the character view,
// while the byte view takes every byte from 0x80 up as a word character.
TEST(CharacterViewWords, TargetsInsideOneLine) {
    struct Case {
        std::string text;  // without its newline
        int col;
        char cmd;
        int charTarget;
        int byteTarget;
    };
    const std::string CAFE = "na\xC3\xAFve caf" + E_ACUTE;  // naïve café: ï 2-3, é 10-11
    const std::string WIDE = SUN + BOOK + " " + SUN + BOOK;  // 0, 3, blank 6, 7, 10
    const std::string QUOTED = "\xC2\xABmot\xC2\xBB";        // «mot»: « 0-1, m 2, » 5-6
    const Case cases[] = {
        {CAFE, 0, 'w', 7, 7},
        {CAFE, 0, 'e', 5, 5},
        {CAFE, 7, 'e', 10, 11},  // the last character, not its last byte
        {CAFE, 10, 'b', 7, 7},
        {WIDE, 0, 'w', 7, 7},
        {WIDE, 0, 'e', 3, 5},
        {WIDE, 7, 'e', 10, 12},
        {WIDE, 1, 'w', 7, 7},  // from inside a character: as from its start
        {WIDE, 10, 'b', 7, 7},
        {WIDE, 10, 'B', 7, 7},
        // € and 😀 are punctuation: a word stops in front of them.
        {"a" + EURO + "b", 0, 'w', 1, -1},
        {"a" + EURO + "b", 0, 'e', 1, 4},
        {"a" + EURO + "b", 0, 'E', 4, 4},
        {"a" + EURO + "b", 0, 'W', -1, -1},
        {"x " + GRIN + " y", 0, 'w', 2, 2},
        {"x " + GRIN + " y", 2, 'w', 7, 7},
        {"x " + GRIN + " y", 2, 'e', 7, 5},
        {"(" + GRIN + ")", 5, 'b', 0, 1},  // back over the punctuation run
        {"(" + GRIN + ")", 5, 'B', 0, 0},
        {QUOTED, 0, 'w', 2, -1},
        {QUOTED, 2, 'w', 5, -1},
        {QUOTED, 0, 'e', 4, 6},
        // A character with a mark is classed by the character.
        {E_MARKED + "t x", 0, 'e', 3, 3},
        {"x " + E_MARKED, 0, 'w', 2, 2},
        {"x " + E_MARKED, 2, 'b', 0, 0},
        {"x " + E_MARKED, 0, 'e', 2, 4},
    };
    for (View view : {View::characters, View::bytes}) {
        Session s(viewSetup("x\n", view));
        for (const Case& c : cases) {
            std::string text = c.text + "\n";
            std::int16_t target = wordTarget(text.c_str(), static_cast<std::int16_t>(c.col), c.cmd, 1);
            EXPECT_EQ(target, view == View::characters ? c.charTarget : c.byteTarget)
                << (view == View::characters ? "characters: " : "bytes: ") << c.text << " from " << c.col << " "
                << c.cmd;
        }
    }
}

TEST(CharacterViewWords, ScanLineStepsOverCharacters) {
    const std::string text = SUN + BOOK + " x\n";
    for (View view : {View::characters, View::bytes}) {
        Session s(viewSetup("x\n", view));
        bool characters = view == View::characters;
        EXPECT_EQ(scanLine(text.c_str(), 0, 1, BLANKS, ScanFor::inSet, true), characters ? 3 : 5);
        EXPECT_EQ(scanLine(text.c_str(), 7, -1, BLANKS, ScanFor::inSet, true), 7);
        EXPECT_EQ(scanLine(text.c_str(), 6, -1, BLANKS, ScanFor::notInSet, false), characters ? 3 : 5);
        EXPECT_EQ(scanLine(text.c_str(), 0, 1, BLANKS, ScanFor::notInSet, false), characters ? 3 : 1);
    }
}

TEST(CharacterViewWords, MotionsThatCrossLines) {
    runInBothViews(textOf({SUN + BOOK + " " + SUN, GRIN + " x", "", "  " + E_ACUTE + "t" + E_ACUTE}), {
        {"1G", "e", 0, 3, 2, false, 5, false},
        {"1G", "w", 0, 7, 5, false, 7, false},
        {"1G$", "w", 1, 0, 0, false, 0, false},
        {"1G$", "e", 1, 0, 0, false, 0, false},
        // 日 alone at the end is a word of one character: b from below goes
        // on to the word before it, as from a one-letter word.
        {"2G", "b", 0, 0, 0, false, 7, false},
        {"2G", "w", 1, 5, 3, false, 5, false},
        {"2G$", "2w", 3, 2, 2, false, 2, false},
        {"4G$", "b", 3, 2, 2, false, 2, false},
        {"4G", "e", 3, 5, 4, false, 6, false},
        {"4G", "^", 3, 2, 2, false, 2, false},
    });
}

// A mark keeps a byte index; once an edit has moved the text under it, the
// index can fall inside a character: the cursor goes to that character.
TEST(CharacterViewMarks, BackquoteLandsOnTheStartOfTheCharacterHoldingTheMark) {
    const std::string line = "ab" + SUN + "x";  // 日 2-4 in cells 2-3, x 5 in cell 4
    for (View view : {View::characters, View::bytes}) {
        Session s(viewSetup(line + "\n", view));
        bool characters = view == View::characters;
        for (int col : {2, 3, 4, 5}) {
            setMark('a', 0, static_cast<std::int16_t>(col));
            int bells = s.bells();
            s.keys("0`a");
            int expected = characters && col < 5 ? 2 : col;
            EXPECT_EQ(s.cursorColumn(), expected) << col;
            EXPECT_EQ(s.cursorScreenCol(), characters && col == 5 ? 4 : expected) << col;
            EXPECT_EQ(s.bells(), bells) << col;
        }
    }
}

// Sentences, paragraphs and brackets are found at ASCII characters; the
// cursor still lands on a character's start when a mark joins the blank
// before a sentence.
// 0: É t é . _ _ 日 本 . _ _ 😀 x     bytes 0 2 3 5 6 7 8 11 14 15 16 17 21
//                                     cells 0 1 2 3 4 5 6 8  10 11 12 13 15
// 1: f ( 日 本 ) x                    bytes 0 1 2 5 8 9, cells 0 1 2 4 6 7
// 2: empty
// 3: F i n . _ _ (_ with a mark) x    the blank with its mark at 6-8, x 9
const std::string LARGER = textOf({"\xC3\x89t" + E_ACUTE + ".  " + SUN + BOOK + ".  " + GRIN + "x",
                                   "f(" + SUN + BOOK + ")x", "", "Fin.  " + std::string(" ") + ACUTE_MARK + "x y"});

TEST(CharacterViewMotions, SentencesParagraphsAndBracketsLandOnCharacters) {
    runInBothViews(LARGER, {
        {"1G", ")", 0, 8, 6, false, 8, false},
        {"1G", "2)", 0, 17, 13, false, 17, false},
        {"1G$", "(", 0, 17, 13, false, 17, false},
        {"1G$", "2(", 0, 8, 6, false, 8, false},
        {"2Gl", "%", 1, 8, 6, false, 8, false},
        {"2G$h", "%", 1, 1, 1, false, 1, false},
        {"1G", "}", 2, 0, 0, false, 0, false},
        {"4G", ")", 3, 6, 6, false, 7, false},
    });
}

// The operators take the sentence start as sentenceTarget gives it.
TEST(CharacterViewMotions, SentenceTargetIsTheStartOfTheCharacterHoldingIt) {
    for (View view : {View::characters, View::bytes}) {
        Session s(viewSetup(LARGER, view));
        s.keys("4G");
        std::int16_t line = -1;
        std::int16_t col = -1;
        ASSERT_EQ(sentenceTarget(')', 1, line, col), Outcome::done);
        EXPECT_EQ(line, 3);
        EXPECT_EQ(col, view == View::characters ? 6 : 7);
    }
}

}  // namespace
}  // namespace zu::test
