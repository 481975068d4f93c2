// The console layer over the screen grid: geometry, the painting switch, the
// text attribute, cursor placement and output with auto-wrap, clearing,
// block scrolls, the cursor shape and the bell; then the screen size and the
// console's start and end.
#include "console/console.h"

#include "console/character_units.h"
#include "console/message_line.h"
#include "console/screen_scene.h"
#include "options/option_values.h"
#include "platform/character_set.h"
#include "platform/program.h"
#include "platform/screen_grid.h"
#include "platform/screen_size.h"

namespace zu {

namespace {

// What only this file uses of the console's state (console_state.h).
auto& con = consoleLayerState.console;

constexpr std::uint8_t START_ATTRIBUTE = 0x07;  // light grey on black
constexpr std::uint8_t HIGHLIGHT_ATTRIBUTE = 0x70;
constexpr std::uint8_t BACKGROUND_BITS = 0x70;
constexpr std::uint8_t BLINK_BIT = 0x80;
constexpr char BELL = 7;
constexpr int VISUAL_BELL_MS = 200;

std::int16_t lastColumn() { return static_cast<std::int16_t>(screenWidth - 1); }

// Positions are kept on the screen whatever a caller computed, so a cursor
// model gone astray shows in the wrong place rather than writing off the grid.
std::int16_t clampColumn(std::int16_t col) {
    if (col < 0) return 0;
    return col > lastColumn() ? lastColumn() : col;
}

std::int16_t clampRow(std::int16_t row) {
    if (row < 0) return 0;
    return row > bottomRow ? bottomRow : row;
}

void scrollWholeScreenUp() { gridScrollBlock(0, bottomRow, true, con.textAttribute); }

// Line feed: down one row, the screen scrolling up when the cursor is on the
// last row. The column stays.
void lineFeed(std::int16_t col, std::int16_t row) {
    if (row >= bottomRow) {
        scrollWholeScreenUp();
        gridSetCursor(col, bottomRow);
    } else {
        gridSetCursor(col, static_cast<std::int16_t>(row + 1));
    }
}

void setGeometry(std::int16_t lines) {
    screenLines = lines;
    bottomRow = static_cast<std::int16_t>(lines - 1);
    lastTextRow = static_cast<std::int16_t>(lines - 2);
    scrollAmount = static_cast<std::int16_t>(lines / 2);
    scrollAmountSaved = scrollAmount;
}

std::uint8_t normalAttribute() { return currentColours ? colourAttribute(*currentColours) : START_ATTRIBUTE; }

std::int16_t bounded(std::int16_t value, std::int16_t low, std::int16_t high) {
    return value < low ? low : value > high ? high : value;
}

// The screen takes the size the terminal has, within the sizes the editor
// can draw: a smaller terminal shows a notice instead (the platform's), a
// larger one the screen in its top-left corner.
void takeTerminalGeometry() {
    ScreenSize size = takeScreenSize();
    screenWidth = bounded(size.cols, MIN_SCREEN_COLUMNS, GRID_MAX_COLUMNS);
    setGeometry(bounded(size.rows, MIN_SCREEN_ROWS, GRID_MAX_ROWS));
}

// The screen the terminal has after a request for rows, cleared with the
// cursor homed, as a new text mode was.
void takeNewMode(std::uint8_t attr) {
    takeTerminalGeometry();
    gridSetMode(screenLines, screenWidth, attr);
    con.gotoCol = 0;
    con.gotoRow = 0;
}

// The remembered conGoto place stays on the screen.
void keepGotoOnScreen() {
    con.gotoCol = clampColumn(con.gotoCol);
    con.gotoRow = clampRow(con.gotoRow);
}

}  // namespace

ScreenInfo readScreenInfo() {
    ScreenInfo info;
    info.attribute = conReadAttribute();
    info.rows = screenGrid.rows;
    info.cols = screenGrid.cols;
    info.cursorCol = screenGrid.cursorCol;
    info.cursorRow = screenGrid.cursorRow;
    return info;
}

void conGoto(std::int16_t col, std::int16_t row) {
    if (screenState == SCREEN_SUPPRESSED) return;
    con.rowEndWritten = false;
    con.gotoCol = clampColumn(col);
    con.gotoRow = clampRow(row);
    gridSetCursor(con.gotoCol, con.gotoRow);
}

void conClearToEol() {
    if (screenState == SCREEN_SUPPRESSED) return;
    gridClearSpan(screenGrid.cursorRow, screenGrid.cursorCol, lastColumn(), con.textAttribute);
}

void conClearScreen() {
    if (screenState == SCREEN_SUPPRESSED) return;
    for (std::int16_t row = 0; row <= bottomRow; ++row) gridClearSpan(row, 0, lastColumn(), con.textAttribute);
    gridSetCursor(0, 0);
}

void conClearToEndOfScreen() {
    if (screenState == SCREEN_SUPPRESSED) return;
    if (con.gotoCol == 0 && con.gotoRow == 0) {
        conClearScreen();
        return;
    }
    gridClearSpan(con.gotoRow, con.gotoCol, lastColumn(), con.textAttribute);
    for (std::int16_t row = static_cast<std::int16_t>(con.gotoRow + 1); row <= bottomRow; ++row)
        gridClearSpan(row, 0, lastColumn(), con.textAttribute);
    gridSetCursor(con.gotoCol, con.gotoRow);
}

void conPutChar(char c) {
    con.rowEndWritten = false;
    std::int16_t col = screenGrid.cursorCol;
    std::int16_t row = screenGrid.cursorRow;
    switch (c) {
    case BELL:
        gridBell();
        return;
    case '\b':
        if (col > 0) gridSetCursor(static_cast<std::int16_t>(col - 1), row);
        return;
    case '\n':
        lineFeed(col, row);
        return;
    case '\r':
        gridSetCursor(0, row);
        return;
    default:
        break;
    }
    gridPut(col, row, static_cast<std::uint8_t>(c), con.textAttribute);
    if (col < lastColumn())
        gridSetCursor(static_cast<std::int16_t>(col + 1), row);
    else
        lineFeed(0, row);  // wraps at once: a row written to its end leaves the cursor on the next
}

void conPutGlyphs(const char* bytes, int count) {
    con.rowEndWritten = false;
    while (count > 0) {
        const std::int16_t col = screenGrid.cursorCol;
        const std::int16_t row = screenGrid.cursorRow;
        const int room = col <= lastColumn() ? lastColumn() - col + 1 : 1;
        const int n = count < room ? count : room;
        gridPutGlyphs(col, row, bytes, n, con.textAttribute);
        if (col + n <= lastColumn())
            gridSetCursor(static_cast<std::int16_t>(col + n), row);
        else
            lineFeed(0, row);  // a row written to its end leaves the cursor on the next
        bytes += n;
        count -= n;
    }
}

void conPutCharacter(const char* bytes, int length, int cells) {
    con.rowEndWritten = false;
    std::int16_t col = screenGrid.cursorCol;
    std::int16_t row = screenGrid.cursorRow;
    if (cells == 2 && col >= lastColumn()) {
        gridPut(col, row, ' ', con.textAttribute);
        lineFeed(0, row);
        col = 0;
        row = screenGrid.cursorRow;
    }
    gridPutCharacter(col, row, bytes, length, cells, con.textAttribute);
    const int next = col + cells;
    if (next <= lastColumn())
        gridSetCursor(static_cast<std::int16_t>(next), row);
    else
        lineFeed(0, row);
}

namespace {

// The unit of a message that starts at s: where the terminal draws
// characters, a character or the bytes that are none (a control byte acts
// or shows on its own, so it ends a unit); else one byte.
CharacterUnit messageUnitAt(const char* s) {
    if (!charactersDrawn || static_cast<unsigned char>(*s) < 0x20) return {UnitKind::glyphs, 1, 1};
    return characterUnitOfText(s);
}

bool acts(char c) { return c == BELL || c == '\b' || c == '\n' || c == '\r'; }

}  // namespace

void conPutString(const char* s) {
    while (*s) {
        CharacterUnit unit = messageUnitAt(s);
        if (unit.kind == UnitKind::character) {
            conPutCharacter(s, unit.length, unit.cells);
        } else {
            for (int i = 0; i < unit.length; ++i) conPutChar(s[i]);
        }
        s += unit.length;
    }
}

void conPutStringInRow(const char* s) {
    while (*s) {
        CharacterUnit unit = messageUnitAt(s);
        const char c = *s;
        const std::int16_t col = screenGrid.cursorCol;
        const std::int16_t row = screenGrid.cursorRow;
        if (unit.kind == UnitKind::glyphs && unit.length == 1 && acts(c)) {
            conPutChar(c);
        } else if (con.rowEndWritten) {
            // cut: the row has ended
        } else if (unit.kind == UnitKind::character) {
            if (col + unit.cells <= lastColumn()) {
                conPutCharacter(s, unit.length, unit.cells);
            } else {
                // The unit reaches the row's last cell: written there (a wide
                // one that does not fit leaves the cell blank), nothing after.
                if (col + unit.cells - 1 == lastColumn())
                    gridPutCharacter(col, row, s, unit.length, unit.cells, con.textAttribute);
                else
                    gridPut(col, row, ' ', con.textAttribute);
                con.rowEndWritten = true;
            }
        } else {
            for (int i = 0; i < unit.length && !con.rowEndWritten; ++i) {
                if (screenGrid.cursorCol < lastColumn()) {
                    conPutChar(s[i]);
                } else {
                    gridPut(screenGrid.cursorCol, row, static_cast<std::uint8_t>(s[i]), con.textAttribute);
                    con.rowEndWritten = true;
                }
            }
        }
        s += unit.length;
    }
}

std::int16_t conCursorColumn() { return screenGrid.cursorCol; }

std::int16_t conCursorRow() { return screenGrid.cursorRow; }

void conNewline() {
    // DOS standard output knew only the 25-row screen, so the larger modes
    // fed the line through the console instead; on the grid both are one
    // carriage return and one line feed.
    conPutChar('\r');
    conPutChar('\n');
}

std::uint8_t conReadAttribute() {
    std::int16_t col = clampColumn(screenGrid.cursorCol);
    std::int16_t row = screenGrid.cursorRow;
    if (row < 0) row = 0;
    if (row >= screenGrid.rows) row = static_cast<std::int16_t>(screenGrid.rows - 1);
    return screenGrid.cells[row][col].attr;
}

void conSetAttribute(char code) {
    std::uint8_t under = conReadAttribute();
    // A highlight must stand out from what it is written over: reverse
    // video, unless the cell already has a light grey background.
    std::uint8_t highlight = (under & BACKGROUND_BITS) == BACKGROUND_BITS ? START_ATTRIBUTE : HIGHLIGHT_ATTRIBUTE;
    switch (code) {
    case MSG_NORMAL:
        con.textAttribute = normalAttribute();
        break;
    case MSG_HIGHLIGHT:
        con.textAttribute = highlight;
        break;
    case MSG_BLINK:
        con.textAttribute = static_cast<std::uint8_t>(under ^ BLINK_BIT);
        break;
    case MSG_HIGHLIGHT_BLINK:
        con.textAttribute = static_cast<std::uint8_t>(highlight ^ BLINK_BIT);
        break;
    default:
        break;
    }
}

void conScrollDown(std::int16_t topRow) {
    gridScrollBlock(clampRow(topRow), bottomRow, false, conReadAttribute());
}

void conScrollUp(std::int16_t topRow) {
    gridScrollBlock(clampRow(topRow), bottomRow, true, conReadAttribute());
}

void conSetCursorShape(CursorShape shape) { gridSetCursorShape(shape); }

CursorShape cursorShapeOf(char letter) { return letter == 'b' ? CursorShape::block : CursorShape::underline; }

void conDelay(int ms) { platformDelay(ms); }

void ringBell() {
    if (beep) {
        conPutChar(BELL);
        return;
    }
    std::int16_t col = static_cast<std::int16_t>(screenWidth / 2);
    conGoto(col, bottomRow);
    showText(CODE_HIGHLIGHT " BEEP! " CODE_NORMAL);
    conDelay(VISUAL_BELL_MS);
    conGoto(col, bottomRow);
    showText(CODE_NORMAL "       ");
    returnToTextCursor();
}

void returnToTextCursor() { conGoto(cursorScreenCol, cursorRow); }

Outcome setConsoleLines(std::int16_t lines) {
    if (lines != 25 && lines != 43 && lines != 50) {
        showMessage(CODE_HIGHLIGHT "lines = 25(CGA/EGA/VGA), 43(EGA), or 50(VGA) only" CODE_NORMAL);
        return Outcome::failed;
    }
    // The terminal is asked for the rows; the screen then has the size the
    // terminal really has, now and after every change it makes.
    requestScreenRows(lines);
    con.rowsAsked = true;
    takeNewMode(normalAttribute());
    return Outcome::done;
}

bool screenSizeChanged() {
    takeTerminalGeometry();
    if (screenGrid.rows == screenLines && screenGrid.cols == screenWidth) return false;
    // The remembered place moves with the cells, as the cursor does.
    con.gotoRow = static_cast<std::int16_t>(con.gotoRow + screenLines - screenGrid.rows);
    gridResize(screenLines, screenWidth, normalAttribute());
    keepGotoOnScreen();
    return true;
}

MessageLineCells conKeepMessageLine() {
    const ScreenCell* row = screenGrid.cells[bottomRow];
    return {std::vector<ScreenCell>(row, row + screenGrid.cols)};
}

void conRestoreMessageLine(const MessageLineCells& kept) {
    if (screenState == SCREEN_SUPPRESSED) return;
    gridRestoreRow(bottomRow, kept.cells.data(), static_cast<int>(kept.cells.size()));
}

std::uint8_t conTextAttribute() { return con.textAttribute; }

void conUseAttribute(std::uint8_t attribute) { con.textAttribute = attribute; }

void consoleStart(ColourSetting* start, ColourSetting* current) {
    // The console window is the terminal: its size is taken now and after
    // every change.
    con.rowsAsked = false;
    charactersDrawn = takeCharacterTables();
    takeTerminalGeometry();
    // The size the user had is the terminal's, asked for again at the end
    // if the lines option changed it.
    if (startScreenInfo) {
        startScreenInfo->rows = screenLines;
        startScreenInfo->cols = screenWidth;
    }
    sceneStart();
    if (screenGrid.rows != screenLines || screenGrid.cols != screenWidth)
        gridResize(screenLines, screenWidth, conReadAttribute());
    conSetCursorShape(cursorShapeOf(cursorLetter));
    startColours = start;
    currentColours = current;
    // The colours the user had become the editor's normal colours.
    *startColours = colourFromAttribute(conReadAttribute());
    *currentColours = *startColours;
    conSetAttribute(MSG_NORMAL);
}

void consoleEnd() {
    // The program is leaving: whatever command had the screen silenced, the
    // console is restored and the exit message shown where it belongs.
    screenState = SCREEN_NORMAL;
    conGoto(lastColumn(), bottomRow);
    conClearToEndOfScreen();
    con.textAttribute = startColours ? colourAttribute(*startColours) : START_ATTRIBUTE;
    conSetCursorShape(CursorShape::underline);
    conNewline();
    // The lines option asked the terminal for another size: it is asked for
    // the rows the user had.
    if (con.rowsAsked && startScreenInfo && startScreenInfo->rows != screenLines) {
        requestScreenRows(startScreenInfo->rows);
        con.rowsAsked = false;
        takeNewMode(con.textAttribute);
    }
}

}  // namespace zu
