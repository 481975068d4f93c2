// Window painting and cursor placement: how a line looks on the screen, the
// column arithmetic, painting runs of lines, and placeCursor, through which
// every motion moves the cursor.
#pragma once
#include <cstdint>
#include "text/line_list.h"

namespace zu {

constexpr int PAINT_BUFFER_SIZE = 560;
constexpr int ROW_PROBE_CELLS = 536;

extern std::int16_t cursorRow;
extern std::int16_t cursorScreenCol;
extern std::int16_t wantedColumn;
extern char verticalMove;

void resetWindow();

std::int16_t displayColumn(const char* text, std::int16_t index);
std::int16_t indexAtColumn(const char* text, std::int16_t column);
std::int16_t snapColumn(std::int16_t column, const char* text);
std::int16_t displayLength(const char* text);
std::int16_t screenRowsOf(const char* text);
std::int16_t rowsBelowCursor(const char* text, std::int16_t column);

int placeCursor(LineNode* node, std::int16_t lineNo, std::int16_t col);
int paintLines(LineNode* node, std::int16_t fromRow, std::int16_t toRow);
int paintLine(const char* text, std::int16_t margin);
void putLineNumber(std::int16_t lineNo);
void redrawWindow();
void repaintFromCursorLine();
void returnToTextCursor();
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
WindowEdge windowTop(std::int16_t pages);
WindowEdge windowBottom(std::int16_t pages);
std::int16_t linesFittingRows(LineNode* node, std::int16_t rows);
std::int16_t rowsOfLines(LineNode* node, std::int16_t n);
std::int16_t lineIndexOf(LineNode* node);
void renumberRows(std::int16_t row, std::int16_t lineNo, LineNode* node, LineNode* next, std::int16_t maxLineNo);

}  // namespace zu
