// The "video memory": a grid of character cells, each a byte and a PC
// attribute byte, plus the hardware cursor and its shape. Everything the
// console layer draws goes into this grid; a sink then brings the real
// terminal in step with it (or nothing does, in tests, which read the grid).
// The grid is as large as the screen it stands for: the terminal's own size,
// within the bounds of platform/screen_cells.h.
#pragma once
#include <cstdint>

#include "platform/platform_state.h"
#include "platform/screen_cells.h"

namespace zu {

// The grid the console draws on; the machine's, so it outlives an editor
// (platform_state.h).
inline ScreenGrid& screenGrid = platformProcessState.screenGrid;

// A grid of rows x cols (kept within the bounds) with every cell blank in
// attr.
void gridInit(ScreenGrid& grid, int rows, int cols, std::uint8_t attr);

// All cells blank with attr, cursor home, underline cursor, no bells yet;
// rows by 80 columns, also the size of a screen without a terminal.
void gridReset(std::int16_t rows, std::uint8_t attr);
// A new text mode of rows x cols: the screen is cleared, the cursor homed.
void gridSetMode(std::int16_t rows, std::int16_t cols, std::uint8_t attr);
// Changes the size (the terminal was resized): what the grid showed keeps
// its place from the bottom-left corner, so the message line stays the
// last row and what a listing scrolled up from it stays above it; rows and
// columns that come in are blank in attr. The cursor moves with the cells
// and stays inside the grid.
void gridResize(std::int16_t rows, std::int16_t cols, std::uint8_t attr);
// Writes a byte shown as its PC glyph. A wide character of which the cell
// was a half is blanked whole, so no half is ever left alone.
void gridPut(std::int16_t col, std::int16_t row, std::uint8_t ch, std::uint8_t attr);
// gridPut for count bytes from col on, all in the row (count cells).
void gridPutGlyphs(std::int16_t col, std::int16_t row, const char* bytes, int count, std::uint8_t attr);
// Writes a character of length bytes (at most CELL_TEXT_BYTES) in cells
// cells (1, or 2 for a wide one, which takes col + 1 as its right half);
// a wide character that would not fit before the row's end is refused and
// the cell blanked, as the console never asks for one there.
void gridPutCharacter(std::int16_t col, std::int16_t row, const char* bytes, int length, int cells,
                      std::uint8_t attr);
// Puts back the cells of a row as they were kept (the message line taken
// before a repaint), as far as the row is as wide.
void gridRestoreRow(std::int16_t row, const ScreenCell* cells, int count);
// Blanks cells fromCol..toCol (inclusive) of row with attr.
void gridClearSpan(std::int16_t row, std::int16_t fromCol, std::int16_t toCol, std::uint8_t attr);
// Moves rows top..bottom up (up = true) or down by one row; the row that
// comes in is blank with fillAttr.
void gridScrollBlock(std::int16_t top, std::int16_t bottom, bool up, std::uint8_t fillAttr);
void gridSetCursor(std::int16_t col, std::int16_t row);
void gridSetCursorShape(CursorShape shape);
void gridBell();

void gridSetSink(ScreenSink sink);
ScreenSink gridSink();
// Brings the sink in step with the grid; called before the program blocks
// for a key, sleeps, runs a command or exits.
void gridFlush();

}  // namespace zu
