// Window painting and cursor placement: how a line looks on the screen, the
// column arithmetic, painting runs of lines, and placeCursor, through which
// every motion moves the cursor.
#pragma once
#include <cstdint>

#include "console/console.h"
#include "screen/screen_state.h"
#include "text/line_list.h"

namespace zu {

constexpr int PAINT_BUFFER_SIZE = 560;
constexpr int ROW_PROBE_CELLS = 536;

// The cursor's screen row and column, cursorRow and cursorScreenCol, are
// the console's (console/console.h), which puts its cursor back there.
inline std::int16_t& wantedColumn = screenLayerState.wantedColumn;  // display column vertical moves aim for
inline bool& verticalMove = screenLayerState.verticalMove;          // true during a vertical move's placeCursor

// Display columns count from the screen's left edge, the line-number
// margin included; tabs run to the next stop of option ts, control bytes
// take two cells.
// The display column of the last cell of the character at index (clamped
// to the text; the margin alone for an empty line).
std::int16_t displayColumn(const char* text, std::int16_t index);
// The index of the character that covers display column column, or the
// last character when the line is shorter (0 for an empty line).
std::int16_t indexAtColumn(const char* text, std::int16_t column);
// column moved onto the character that covers it: the display column of
// that character's last cell.
std::int16_t snapColumn(std::int16_t column, const char* text);
// Cells the line takes from the margin's end to its last character's last
// cell plus the margin (0 for an empty line).
std::int16_t displayLength(const char* text);
// Screen rows the line takes (at least 1).
std::int16_t screenRowsOf(const char* text);
// Rows of the line below the row that holds display column column.
std::int16_t rowsBelowCursor(const char* text, std::int16_t column);

// How placeCursor got the cursor to its place.
enum class CursorPlaced : char {
    notALine,   // nothing changed
    moved,      // within the window
    scrolled,
    repainted,  // the window around it
};

// Moves the cursor to character col of node (line lineNo): within the
// window, by scrolling when the line is near it, else by repainting the
// window around it; sets curLine, curLineNo, curCol and the cursor model.
CursorPlaced placeCursor(LineNode* node, std::int16_t lineNo, std::int16_t col);
// Paints node and the lines after it from row fromRow through toRow ("~"
// rows after the last line, "@" rows for a line that does not fit); with
// toRow at the bottom the rest of the screen and the message line are
// cleared. Returns the cells written, 1 when "@" rows ended it, 0 while
// painting is suppressed.
int paintLines(LineNode* node, std::int16_t fromRow, std::int16_t toRow);
// Writes one line's image at the console cursor, which stands after
// margin cells of its row, and clears the rest of the last row; returns
// the cells written (0 while painting is suppressed).
int paintLine(const char* text, std::int16_t margin);
// Writes the 1-based number of lineNo as the margin when option nu is on.
void putLineNumber(std::int16_t lineNo);
// Changes the screen to 25, 43 or 50 rows and repaints the window, the
// cursor line kept in view; failed (with its message) for another size.
Outcome setScreenLines(std::int16_t lines);
// The "press return" wait of the message line; n = 1 and n = -1 (More)
// leave the screen as it is, any other n repaints the window after it.
void waitForReturn(int n);
// The window as the command loop shows it, for a scene (console/screen_scene.h):
// painted again around the cursor line at the screen's present size, the
// cursor line in view with its column, the message line kept.
void paintWindowScene(void* context);
// Repaints the whole window around the cursor line, the cursor keeping
// its row where the lines above allow (only while the screen is normal).
void redrawWindow();
// Repaints from the cursor line's first row to the bottom.
void repaintFromCursorLine();
// Takes the screen column from wantedColumn and puts the console cursor
// there.
void syncScreenCursor();

// How far the window reaches from the cursor line. For windowTop, rows is
// the spare rows above the first whole line, count the whole lines above the
// cursor line that fit, node the line count lines above the cursor line.
// For windowBottom, rows is the last row used, count the whole lines below
// the cursor line that fit by the last text row, node the line reached.
struct WindowEdge {
    std::int16_t rows;
    std::int16_t count;
    LineNode* node;
};
// pages > 1 reaches that many screens (less one row each) further.
WindowEdge windowTop(std::int16_t pages);
WindowEdge windowBottom(std::int16_t pages);
// How many whole lines fit in rows: from node down for rows > 0, from the
// line above node up for rows < 0.
std::int16_t linesFittingRows(LineNode* node, std::int16_t rows);
// Screen rows of n lines from node down (n > 0), or of the -n lines above
// node (n < 0); the sentinels end the count early.
std::int16_t rowsOfLines(LineNode* node, std::int16_t n);
// The 0-based number of node, found by walking from the first line.
std::int16_t lineIndexOf(LineNode* node);
// Rewrites the number margin: lineNo at row (node's first row), then the
// lines from next on down the window, up to line maxLineNo.
void renumberRows(std::int16_t row, std::int16_t lineNo, LineNode* node, LineNode* next, std::int16_t maxLineNo);

}  // namespace zu
