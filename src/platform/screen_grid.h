// The "video memory": a grid of character cells, each a byte and a PC
// attribute byte, plus the hardware cursor and its shape. Everything the
// console layer draws goes into this grid; a sink then brings the real
// terminal in step with it (or nothing does, in tests, which read the grid).
#pragma once
#include <cstdint>

namespace zu {

constexpr std::int16_t GRID_COLUMNS = 80;
constexpr std::int16_t GRID_MAX_ROWS = 50;

struct ScreenCell {
    std::uint8_t ch;
    std::uint8_t attr;
};

struct ScreenGrid {
    std::int16_t rows;  // 25, 43 or 50
    std::int16_t cols;  // always GRID_COLUMNS
    ScreenCell cells[GRID_MAX_ROWS][GRID_COLUMNS];
    std::int16_t cursorCol;
    std::int16_t cursorRow;
    char cursorShape;       // 'b' block, 'u' underline
    std::int32_t bellCount; // audible bells so far (tests read it)
};

extern ScreenGrid screenGrid;

enum class ScreenSink { headless, terminal };

// All cells blank with attr, cursor home, underline cursor, no bells yet.
void gridReset(std::int16_t rows, std::uint8_t attr);
// Changes the number of rows (a new text mode): the screen is cleared.
void gridSetRows(std::int16_t rows, std::uint8_t attr);
void gridPut(std::int16_t col, std::int16_t row, std::uint8_t ch, std::uint8_t attr);
// Blanks cells fromCol..toCol (inclusive) of row with attr.
void gridClearSpan(std::int16_t row, std::int16_t fromCol, std::int16_t toCol, std::uint8_t attr);
// Moves rows top..bottom up (up = true) or down by one row; the row that
// comes in is blank with fillAttr.
void gridScrollBlock(std::int16_t top, std::int16_t bottom, bool up, std::uint8_t fillAttr);
void gridSetCursor(std::int16_t col, std::int16_t row);
void gridSetCursorShape(char shape);
void gridBell();

void gridSetSink(ScreenSink sink);
ScreenSink gridSink();
// Brings the sink in step with the grid; called before the program blocks
// for a key, sleeps, runs a command or exits.
void gridFlush();

}  // namespace zu
