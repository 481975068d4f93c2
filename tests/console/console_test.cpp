// The console layer on the headless grid: attributes and colours, output
// with wrap and scrolling, clearing from the remembered position, block
// scrolls, the bell and the screen size.
#include "screen/screen_test_support.h"

namespace zu::test {
namespace {

using ConsoleTest = ScreenTest;

// The attribute the console writes with after selecting code over a cell
// of attribute under.
std::uint8_t attributeAfter(std::uint8_t under, char code) {
    // The cell is given its attribute first because the console picks the new one from the cell
    // under the cursor. The character then goes over that same cell, whose attribute shows what
    // was picked.
    gridPut(10, 5, 'u', under);
    conGoto(10, 5);
    conSetAttribute(code);
    conPutChar('w');
    return screenGrid.cells[5][10].attr;
}

// Highlight is 0x70 unless the background under the cursor is already light grey, when it is 0x07.
// The blink bit is left out of that test: 0xF1 has background 7 once 0x80 is masked off. MSG_BLINK
// flips 0x80 and keeps the colours, so 0x1E becomes 0x9E and back again, and MSG_HIGHLIGHT_BLINK
// adds 0x80 to the highlight: 0x70 becomes 0xF0.
TEST_F(ConsoleTest, SetAttributeChoosesAHighlightThatStandsOut) {
    struct Case {
        std::uint8_t normal;  // attribute of the screen at start
        std::uint8_t under;
        char code;
        std::uint8_t written;
    };
    const Case cases[] = {
        {0x07, 0x07, MSG_HIGHLIGHT, 0x70},
        {0x07, 0x1E, MSG_HIGHLIGHT, 0x70},
        {0x07, 0x70, MSG_HIGHLIGHT, 0x07},
        {0x07, 0x7F, MSG_HIGHLIGHT, 0x07},
        {0x07, 0xF1, MSG_HIGHLIGHT, 0x07},  // blinking, light grey background
        {0x07, 0x1E, MSG_BLINK, 0x9E},
        {0x07, 0x9E, MSG_BLINK, 0x1E},
        {0x07, 0x07, MSG_HIGHLIGHT_BLINK, 0xF0},
        {0x07, 0x70, MSG_HIGHLIGHT_BLINK, 0x87},
        {0x1E, 0x70, MSG_NORMAL, 0x1E},
        {0x1E, 0x07, MSG_NORMAL, 0x1E},
    };
    for (const Case& c : cases) {
        // The normal attribute is taken when the console starts, so each case needs a new start.
        freshEditor(c.normal);
        EXPECT_EQ(attributeAfter(c.under, c.code), c.written)
            << std::hex << "normal " << int(c.normal) << " under " << int(c.under) << " code " << int(c.code);
    }
}

TEST_F(ConsoleTest, UnknownAttributeCodeChangesNothing) {
    // Highlight is selected first so that ignoring a code can be told from falling back to normal:
    // the first leaves 0x70, the second would write 0x07.
    attributeAfter(0x07, MSG_HIGHLIGHT);
    for (char code : {'\0', '\x03', '\x04', '\x07', 'a'}) EXPECT_EQ(attributeAfter(0x07, code), 0x70) << int(code);
}

// The settings hold ANSI colour numbers, whose red and blue bits are swapped against the PC
// attribute: ANSI red is 1 and blue 4, PC red is 4 and blue 1. Bright yellow on blue, 33 on 44,
// becomes 6 plus 8 for bright over 1, which is 0x1E.
TEST_F(ConsoleTest, ColourSettingsAndAttributesConvertBothWays) {
    struct Case {
        ColourSetting colours;
        std::uint8_t attribute;
    };
    const Case cases[] = {
        {{false, 37, 40}, 0x07},  // white on black
        {{false, 30, 47}, 0x70},  // black on white
        {{true, 33, 44}, 0x1E},  // bright yellow on blue
        {{false, 31, 42}, 0x24},  // red on green
        {{true, 36, 45}, 0x5B},  // bright cyan on magenta
        {{false, 34, 41}, 0x41},  // blue on red
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourAttribute(c.colours), c.attribute) << std::hex << int(c.attribute);
        ColourSetting back = colourFromAttribute(c.attribute);
        EXPECT_EQ(back.bright, c.colours.bright) << std::hex << int(c.attribute);
        EXPECT_EQ(back.foreground, c.colours.foreground) << std::hex << int(c.attribute);
        EXPECT_EQ(back.background, c.colours.background) << std::hex << int(c.attribute);
    }
    // Stops at 0x7F because bit 0x80 is blink, which a colour setting cannot hold and the round
    // trip drops.
    for (int a = 0; a < 0x80; ++a)
        EXPECT_EQ(colourAttribute(colourFromAttribute(static_cast<std::uint8_t>(a))), a) << std::hex << a;
    // The blink bit is not a colour.
    EXPECT_EQ(colourAttribute(colourFromAttribute(0x9E)), 0x1E);
}

TEST_F(ConsoleTest, StartTakesTheScreensColoursAsNormal) {
    freshEditor(0x1E);
    ASSERT_NE(currentColours, nullptr);
    ASSERT_NE(startColours, nullptr);
    EXPECT_TRUE(currentColours->bright);
    EXPECT_EQ(currentColours->foreground, 33);
    EXPECT_EQ(currentColours->background, 44);
    EXPECT_EQ(colourAttribute(*startColours), 0x1E);
    conPutChar('n');
    EXPECT_EQ(attr(0, 0), 0x1E);

    for (auto [letter, shape] : {std::pair{'b', CursorShape::block}, {'i', CursorShape::underline},
                                 {'u', CursorShape::underline}}) {
        cursorLetter = letter;  // inbox shows the underline outside input mode
        // The grid starts with the opposite shape, so the expected one can only come from
        // consoleStart.
        gridSetCursorShape(letter == 'b' ? CursorShape::underline : CursorShape::block);
        // The layer's state is cleared so that consoleStart runs as on a first start, with two new
        // settings to fill.
        consoleLayerState = {};
        consoleStart(static_cast<ColourSetting*>(guardedAlloc(sizeof(ColourSetting), nullptr)),
                     static_cast<ColourSetting*>(guardedAlloc(sizeof(ColourSetting), nullptr)));
        EXPECT_EQ(screenGrid.cursorShape, shape) << letter;
    }
}

TEST_F(ConsoleTest, HighlightOnALightGreyBackgroundIsLightGreyOnBlack) {
    freshEditor(0x70);
    // The codes in the message take no cells: "hi" fills columns 0 and 1, and the next character
    // lands in column 2, back in the normal 0x70.
    showMessage(CODE_HIGHLIGHT "hi" CODE_NORMAL);
    EXPECT_EQ(row(24), "hi");
    EXPECT_EQ(attr(0, 24), 0x07);
    EXPECT_EQ(attr(1, 24), 0x07);
    conPutChar('n');
    EXPECT_EQ(attr(2, 24), 0x70);
}

// Columns 75 to 79 take the five characters, and the wrap happens at once, not when a next
// character arrives.
TEST_F(ConsoleTest, StringEndingInTheLastColumnLeavesTheCursorOnTheNextRow) {
    conGoto(75, 3);
    conPutString("abcde");
    EXPECT_EQ(screenCursor(), std::make_pair(0, 4));
    EXPECT_EQ(row(3), std::string(75, ' ') + "abcde");

    // At the bottom the whole screen scrolls up one row.
    conGoto(0, 0);
    // A marker on the top row, which the scroll below must push off the screen.
    conPutChar('T');
    conGoto(78, 24);
    conPutString("yz");
    EXPECT_EQ(screenCursor(), std::make_pair(0, 24));
    EXPECT_EQ(row(23), std::string(78, ' ') + "yz");
    // The text written to row 3 earlier has moved up with everything else.
    EXPECT_EQ(row(2), std::string(75, ' ') + "abcde");
    EXPECT_EQ(row(24), "");
    EXPECT_NE(row(0), "T");
}

TEST_F(ConsoleTest, ControlCharactersMoveTheCursor) {
    conGoto(5, 2);
    // Backspace only moves the cursor: it steps back onto the "b" and the "c" replaces it.
    conPutString("ab\bc");
    EXPECT_EQ(row(2), "     ac");
    conPutChar('\r');
    EXPECT_EQ(screenCursor(), std::make_pair(0, 2));
    conGoto(7, 2);
    // A line feed keeps the column, unlike conNewline, which also goes to column 0.
    conPutChar('\n');
    EXPECT_EQ(screenCursor(), std::make_pair(7, 3));
    conGoto(0, 9);
    conPutChar('\b');  // never past the start of the row
    EXPECT_EQ(screenCursor(), std::make_pair(0, 9));
    std::int32_t bells = screenGrid.bellCount;
    conPutChar('\a');
    EXPECT_EQ(screenGrid.bellCount, bells + 1);
    EXPECT_EQ(screenCursor(), std::make_pair(0, 9));
    EXPECT_EQ(row(9), "");
}

TEST_F(ConsoleTest, NewlineOnTheLastRowScrollsTheScreen) {
    conGoto(0, 0);
    conPutString("top");
    conGoto(0, 1);
    conPutString("second");
    conGoto(30, 24);
    conPutString("bottom");
    // On the last row the cursor has nowhere to go, so the rows move up instead; the second
    // conNewline, from row 4, just moves down and leaves row 0 as it was.
    conNewline();
    EXPECT_EQ(screenCursor(), std::make_pair(0, 24));
    EXPECT_EQ(row(0), "second");
    EXPECT_EQ(row(23), std::string(30, ' ') + "bottom");
    EXPECT_EQ(row(24), "");
    conGoto(10, 4);
    conNewline();
    EXPECT_EQ(screenCursor(), std::make_pair(0, 5));
    EXPECT_EQ(row(0), "second");
}

// Three positions are kept apart here: the one last given to conGoto (5, 3), the one output has
// advanced to (7, 3), and the grid's own cursor, moved to (40, 20). Clearing starts from the
// first, so the "ab" goes too and five marks are left.
TEST_F(ConsoleTest, ClearToEndOfScreenWorksFromTheRememberedPosition) {
    scribble('#');
    conGoto(5, 3);
    conPutString("ab");
    // Positions given while output is off are not remembered.
    screenState = SCREEN_SUPPRESSED;
    conGoto(0, 10);
    EXPECT_EQ(screenCursor(), std::make_pair(7, 3));
    // Clearing is ignored as well while output is off, so the row stays full.
    conClearToEndOfScreen();
    EXPECT_EQ(row(3), "#####ab" + std::string(73, '#'));
    screenState = SCREEN_NORMAL;
    gridSetCursor(40, 20);  // the real cursor elsewhere
    conClearToEndOfScreen();
    EXPECT_EQ(row(2), std::string(80, '#'));
    EXPECT_EQ(row(3), "#####");
    for (int r = 4; r <= 24; ++r) EXPECT_EQ(row(r), "") << "row " << r;
    EXPECT_EQ(screenCursor(), std::make_pair(5, 3));
}

TEST_F(ConsoleTest, ClearToEndOfScreenFromTheHomePositionClearsEverything) {
    freshEditor(0x1E);
    scribble('#');
    conGoto(0, 0);
    // The grid's cursor is put in the middle so that a clear starting there would leave the upper
    // rows full.
    gridSetCursor(30, 12);
    conClearToEndOfScreen();
    for (int r = 0; r <= 24; ++r) EXPECT_EQ(row(r), "") << "row " << r;
    EXPECT_EQ(attr(79, 24), 0x1E);
    EXPECT_EQ(screenCursor(), std::make_pair(0, 0));
}

TEST_F(ConsoleTest, SuppressedScreenIgnoresPlacementAndClearing) {
    scribble('#');
    conGoto(3, 3);
    screenState = SCREEN_SUPPRESSED;
    // Taken after the switch, so the comparison covers just the four calls that follow.
    GridCells before = snapshot();
    conGoto(10, 10);
    conClearToEol();
    conClearScreen();
    conClearToEndOfScreen();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(screenCursor(), std::make_pair(3, 3));
    // Character output is not governed by the switch.
    conPutString("xy");
    EXPECT_EQ(row(3).substr(3, 2), "xy");
}

// The argument is a row, not a count. Scrolling down at row 3 opens one blank row there and pushes
// the rows from r3 on down by one, losing r24. Scrolling up at row 3 takes that row out again and
// leaves the last row blank, since r24 is gone.
TEST_F(ConsoleTest, BlockScrollsIncludeTheMessageLineAndFillWithTheAttributeUnderTheCursor) {
    for (int r = 0; r <= 24; ++r) {
        conGoto(0, static_cast<std::int16_t>(r));
        conPutString(("r" + std::to_string(r)).c_str());
    }
    // It differs from the normal attribute, so the fill can be seen to come from this cell.
    gridPut(0, 0, 'r', 0x1E);  // the cell under the cursor below
    conGoto(0, 0);
    conScrollDown(3);
    EXPECT_EQ(row(2), "r2");
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(attr(40, 3), 0x1E);
    EXPECT_EQ(row(4), "r3");
    EXPECT_EQ(row(24), "r23");
    conScrollUp(3);
    EXPECT_EQ(row(3), "r3");
    EXPECT_EQ(row(23), "r23");
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(attr(0, 24), 0x1E);
}

TEST_F(ConsoleTest, AudibleAndVisualBell) {
    std::int32_t bells = screenGrid.bellCount;
    ringBell();
    EXPECT_EQ(screenGrid.bellCount, bells + 1);

    beep = false;
    buildBuffer({"text"});
    showFrom(0);
    place(0, 2);
    conGoto(0, 24);
    // Sixty characters reach past both sides of the notice, so the row shows exactly which cells
    // it took: 40 are left before it, 7 are blank and 13 follow.
    conPutString(std::string(60, 'm').c_str());
    ringBell();
    EXPECT_EQ(screenGrid.bellCount, bells + 1);
    // " BEEP! " stood at the middle of the message line for a moment and is
    // written over with blanks in the normal colours.
    EXPECT_EQ(row(24), std::string(40, 'm') + std::string(7, ' ') + std::string(13, 'm'));
    for (int col = 40; col < 47; ++col) EXPECT_EQ(attr(col, 24), 0x07) << col;
    // The cursor goes back to its place in the text, not to the message line where output had left
    // it.
    EXPECT_EQ(screenCursor(), std::make_pair(2, 0));
}

TEST_F(ConsoleTest, RefusedScreenSizeShowsItsMessageAndChangesNothing) {
    buildBuffer(numberedLines(60));
    showFrom(0);
    EXPECT_EQ(setScreenLines(30), Outcome::failed);
    EXPECT_EQ(row(24), "lines = 25(CGA/EGA/VGA), 43(EGA), or 50(VGA) only");
    EXPECT_EQ(attr(0, 24), 0x70);
    EXPECT_EQ(screenLines, 25);
    EXPECT_EQ(bottomRow, 24);
    EXPECT_EQ(screenGrid.rows, 25);
    EXPECT_EQ(row(23), "line 24");
}

// The last row is the message line and the text ends one row above it: 50 lines give rows 49 and
// 48. The scroll amount is half the lines, rounded down: 25 for 50 lines and 12 for 25.
TEST_F(ConsoleTest, AcceptedScreenSizeSetsTheGeometryAndRedraws) {
    buildBuffer(numberedLines(60));
    showFrom(0);
    EXPECT_EQ(setScreenLines(50), Outcome::done);
    EXPECT_EQ(screenLines, 50);
    EXPECT_EQ(bottomRow, 49);
    EXPECT_EQ(lastTextRow, 48);
    EXPECT_EQ(scrollAmount, 25);
    EXPECT_EQ(scrollAmountSaved, 25);
    EXPECT_EQ(screenGrid.rows, 50);
    EXPECT_EQ(row(48), "line 49");
    EXPECT_EQ(row(49), "");

    // Back to 25 with the cursor low on the big screen: it stays in view.
    place(40, 0);
    EXPECT_EQ(cursorRow, 40);
    EXPECT_EQ(setScreenLines(25), Outcome::done);
    EXPECT_EQ(scrollAmount, 12);
    EXPECT_LE(cursorRow, lastTextRow);
    EXPECT_EQ(row(cursorRow), "line 41");
    EXPECT_EQ(screenCursor(), std::make_pair(0, static_cast<int>(cursorRow)));
}

TEST_F(ConsoleTest, ConsoleEndRestoresTheStartState) {
    freshEditor(0x1E);
    // The start state has to be recorded before anything below changes the size, the colours or
    // the cursor shape, as it is what the end is checked against.
    startScreenInfo = static_cast<ScreenInfo*>(guardedAlloc(sizeof(ScreenInfo), nullptr));
    *startScreenInfo = readScreenInfo();
    EXPECT_EQ(startScreenInfo->rows, 25);
    EXPECT_EQ(startScreenInfo->attribute, 0x1E);
    currentColours->foreground = 31;  // "se co" changed the colours
    conSetAttribute(MSG_NORMAL);
    conSetCursorShape(CursorShape::block);
    buildBuffer(numberedLines(60));
    showFrom(0);
    setScreenLines(43);
    // Restoring must work even with output switched off, when placement and clearing are otherwise
    // ignored.
    screenState = SCREEN_SUPPRESSED;  // leaving in the middle of a silent command
    consoleEnd();
    EXPECT_EQ(screenGrid.rows, 25);
    EXPECT_EQ(screenLines, 25);
    EXPECT_EQ(screenGrid.cursorShape, CursorShape::underline);
    conPutChar('e');
    // The cell just written lies one to the left of the cursor; its attribute shows that the
    // colours are those of the start, not the changed foreground.
    EXPECT_EQ(attr(screenGrid.cursorCol - 1, screenGrid.cursorRow), 0x1E);
}

}  // namespace
}  // namespace zu::test
