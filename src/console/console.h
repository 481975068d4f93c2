// The console layer: the only code that draws on the PC text screen (our
// screen grid). Screen geometry, attributes and colours, the cursor shape,
// the bell, the painting switch and the two scroll primitives.
#pragma once
#include <cstdint>
#include <vector>

#include "base/outcome.h"
#include "console/console_state.h"
#include "platform/message_codes.h"
#include "platform/screen_grid.h"

namespace zu {

inline std::int16_t& screenWidth = consoleLayerState.screenWidth;    // columns: the terminal's
inline std::int16_t& screenLines = consoleLayerState.screenLines;    // rows: the terminal's
inline std::int16_t& bottomRow = consoleLayerState.bottomRow;        // the message line, screenLines - 1
inline std::int16_t& lastTextRow = consoleLayerState.lastTextRow;    // the last row of the window
inline std::int16_t& numberMargin = consoleLayerState.numberMargin;  // cells of the line-number margin (0 or 8)
inline std::int16_t& scrollAmount = consoleLayerState.scrollAmount;  // lines of one ^D or ^U step
// The amount to return to after a bent step.
inline std::int16_t& scrollAmountSaved = consoleLayerState.scrollAmountSaved;

// The painting switch (ScreenState, console_state.h): normal; suppressed
// while a command moves the cursor or swaps text on its own behalf (it
// repaints once afterwards; console output that moves or clears is
// skipped); setup while setup lines run (the redraws that options would
// cause are skipped).
constexpr ScreenState SCREEN_NORMAL = ScreenState::normal;
constexpr ScreenState SCREEN_SUPPRESSED = ScreenState::suppressed;
constexpr ScreenState SCREEN_SETUP = ScreenState::setup;
inline ScreenState& screenState = consoleLayerState.screenState;

// The terminal draws characters from their UTF-8 sequences (a UTF-8 locale,
// or ZUCHARSET=utf8), taken when the console starts: messages, the bottom
// line and the help viewer are then shown by characters, and a buffer of
// valid UTF-8 may be. Otherwise every byte is shown as its PC glyph.
inline bool& charactersDrawn = consoleLayerState.charactersDrawn;

// Where the text cursor stands on the screen: kept by window painting and
// cursor placement (screen/window.h), read here so that a message, the
// bell and the bottom line can put the console cursor back on the text.
inline std::int16_t& cursorRow = consoleLayerState.cursorRow;              // screen row of the cursor
inline std::int16_t& cursorScreenCol = consoleLayerState.cursorScreenCol;  // its screen column (within the row)
// Puts the console cursor back on the text cursor.
void returnToTextCursor();

struct ColourSetting {
    bool bright;              // the bright foreground
    std::int16_t foreground;  // 30..37
    std::int16_t background;  // 40..47
};
extern const char* const COLOUR_NAMES[8];
extern const std::uint8_t ANSI_TO_PC_COLOUR[8];
inline ColourSetting*& currentColours = consoleLayerState.currentColours;
inline ColourSetting*& startColours = consoleLayerState.startColours;

// The PC attribute byte of a colour setting, and back.
std::uint8_t colourAttribute(const ColourSetting& colours);
ColourSetting colourFromAttribute(std::uint8_t attribute);

// The console state read at start (window, attribute, mode, size, cursor).
struct ScreenInfo {
    std::uint8_t attribute;
    std::int16_t rows;
    std::int16_t cols;
    std::int16_t cursorCol;
    std::int16_t cursorRow;
};
inline ScreenInfo*& startScreenInfo = consoleLayerState.startScreenInfo;
// The screen as it is now: attribute under the cursor, size, cursor.
ScreenInfo readScreenInfo();

// Operations that move or clear do nothing while painting is suppressed.
// Moves the console cursor (clamped to the screen) and remembers the place.
void conGoto(std::int16_t col, std::int16_t row);
// Clears from the console cursor to the end of its row.
void conClearToEol();
// Clears the whole screen and homes the cursor.
void conClearScreen();
// Clears from the last conGoto place to the end of the screen.
void conClearToEndOfScreen();
// Writes one byte in the current attribute and moves on, wrapping at the
// row's end; bell, backspace, line feed and carriage return act instead.
void conPutChar(char c);
// Writes count bytes each as its PC glyph (none of them a byte that acts:
// the caller has made control bytes visible), wrapping as conPutChar does.
void conPutGlyphs(const char* bytes, int count);
// Writes a character of the character view (console/character_units.h):
// length bytes in cells cells. A wide character that does not fit in the
// row goes whole to the next one, its last cell left blank.
void conPutCharacter(const char* bytes, int length, int cells);
// conPutChar for each byte of s; where the terminal draws characters, the
// characters of s as characters (conPutCharacter) and the bytes that are
// none as glyphs.
void conPutString(const char* s);
// conPutString kept to the cursor's row: the last cell is written without
// wrapping and what would follow it is cut (a wide character that does not
// fit too), so a message never scrolls the screen. Bell, backspace, carriage return and line feed act as in
// conPutChar.
void conPutStringInRow(const char* s);
// Where the console cursor is.
std::int16_t conCursorColumn();
std::int16_t conCursorRow();
// Carriage return and line feed (scrolling the screen on the last row).
void conNewline();
// The attribute of the cell under the console cursor.
std::uint8_t conReadAttribute();
// Chooses the attribute of the text that follows from a message code
// (MSG_NORMAL, MSG_HIGHLIGHT, MSG_BLINK, MSG_HIGHLIGHT_BLINK).
void conSetAttribute(char code);
// Scrolls rows topRow to bottomRow down (or up) by one, opening a blank row.
void conScrollDown(std::int16_t topRow);
void conScrollUp(std::int16_t topRow);
void conSetCursorShape(CursorShape shape);
// The shape a cursor letter (option cursor) gives outside input mode: 'b'
// the block, any other the underline.
CursorShape cursorShapeOf(char letter);
// Waits ms milliseconds.
void conDelay(int ms);
// The bell, or with option beep off the visual " BEEP! " on the message line.
void ringBell();
// The smallest screen the editor draws: the version screen's widest line
// and the six rows of the option listing (five lines and its prompt). A
// smaller terminal shows a notice instead until it grows again, while the
// keys go on working.
constexpr std::int16_t MIN_SCREEN_COLUMNS = 40;
constexpr std::int16_t MIN_SCREEN_ROWS = 6;

// For 25, 43 or 50 asks the terminal for that many rows and takes the size
// it then has, the screen cleared and the cursor homed; failed (with its
// message) for another number. The window is not painted again here:
// setScreenLines (screen/window.h) does that.
Outcome setConsoleLines(std::int16_t lines);
// Takes the terminal's size after it changed: the geometry follows it and
// the grid keeps what it showed from its bottom-left corner. False when the
// screen keeps its size (the terminal went below the smallest size and
// stays there, or came back to the same size).
bool screenSizeChanged();
// The message line's cells, kept across a repaint that clears the row.
struct MessageLineCells {
    std::vector<ScreenCell> cells;
};
MessageLineCells conKeepMessageLine();
void conRestoreMessageLine(const MessageLineCells& kept);
// The attribute in force, and putting it back (around a repaint made while
// someone else writes).
std::uint8_t conTextAttribute();
void conUseAttribute(std::uint8_t attribute);

// Takes the user's colours as the normal ones and sets the cursor shape.
// The two records, start and current, are the caller's heap blocks (the
// memory guard sits above the console) and become startColours and
// currentColours.
void consoleStart(ColourSetting* start, ColourSetting* current);
// Gives the console back as the user had it, for the exit message.
void consoleEnd();

}  // namespace zu
