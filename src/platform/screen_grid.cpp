#include "platform/screen_grid.h"

#include "platform/terminal.h"

namespace zu {

namespace {

constexpr std::uint8_t BLANK = ' ';
constexpr std::uint8_t START_ATTRIBUTE = 0x07;  // light grey on black
constexpr std::int16_t START_ROWS = 25;

constexpr ScreenGrid startGrid() {
    ScreenGrid grid{};
    grid.rows = START_ROWS;
    grid.cols = GRID_COLUMNS;
    for (auto& row : grid.cells)
        for (auto& cell : row) cell = {BLANK, START_ATTRIBUTE};
    grid.cursorCol = 0;
    grid.cursorRow = 0;
    grid.cursorShape = 'u';
    grid.bellCount = 0;
    return grid;
}

ScreenSink currentSink = ScreenSink::headless;

std::int16_t validRows(std::int16_t rows) {
    if (rows < 1) return 1;
    if (rows > GRID_MAX_ROWS) return GRID_MAX_ROWS;
    return rows;
}

bool inGrid(std::int16_t col, std::int16_t row) {
    return row >= 0 && row < screenGrid.rows && col >= 0 && col < screenGrid.cols;
}

void blankRow(std::int16_t row, std::uint8_t attr) {
    for (auto& cell : screenGrid.cells[row]) cell = {BLANK, attr};
}

void blankAll(std::uint8_t attr) {
    for (std::int16_t row = 0; row < GRID_MAX_ROWS; ++row) blankRow(row, attr);
}

}  // namespace

// Before the console layer starts the screen is what a PC showed after
// boot: 25 blank rows in light grey on black.
ScreenGrid screenGrid = startGrid();

void gridReset(std::int16_t rows, std::uint8_t attr) {
    screenGrid.rows = validRows(rows);
    screenGrid.cols = GRID_COLUMNS;
    blankAll(attr);
    screenGrid.cursorCol = 0;
    screenGrid.cursorRow = 0;
    screenGrid.cursorShape = 'u';
    screenGrid.bellCount = 0;
}

void gridSetRows(std::int16_t rows, std::uint8_t attr) {
    screenGrid.rows = validRows(rows);
    blankAll(attr);
    screenGrid.cursorCol = 0;
    screenGrid.cursorRow = 0;
}

void gridPut(std::int16_t col, std::int16_t row, std::uint8_t ch, std::uint8_t attr) {
    if (!inGrid(col, row)) return;
    screenGrid.cells[row][col] = {ch, attr};
}

void gridClearSpan(std::int16_t row, std::int16_t fromCol, std::int16_t toCol, std::uint8_t attr) {
    if (row < 0 || row >= screenGrid.rows) return;
    if (fromCol < 0) fromCol = 0;
    if (toCol >= screenGrid.cols) toCol = screenGrid.cols - 1;
    for (std::int16_t col = fromCol; col <= toCol; ++col) screenGrid.cells[row][col] = {BLANK, attr};
}

void gridScrollBlock(std::int16_t top, std::int16_t bottom, bool up, std::uint8_t fillAttr) {
    if (top < 0) top = 0;
    if (bottom >= screenGrid.rows) bottom = screenGrid.rows - 1;
    if (top > bottom) return;
    if (up) {
        for (std::int16_t row = top; row < bottom; ++row)
            for (std::int16_t col = 0; col < GRID_COLUMNS; ++col)
                screenGrid.cells[row][col] = screenGrid.cells[row + 1][col];
        blankRow(bottom, fillAttr);
    } else {
        for (std::int16_t row = bottom; row > top; --row)
            for (std::int16_t col = 0; col < GRID_COLUMNS; ++col)
                screenGrid.cells[row][col] = screenGrid.cells[row - 1][col];
        blankRow(top, fillAttr);
    }
}

void gridSetCursor(std::int16_t col, std::int16_t row) {
    // The BIOS kept whatever position it was given; the sink keeps the
    // visible cursor inside the screen.
    screenGrid.cursorCol = col;
    screenGrid.cursorRow = row;
}

void gridSetCursorShape(char shape) { screenGrid.cursorShape = shape == 'b' ? 'b' : 'u'; }

void gridBell() { ++screenGrid.bellCount; }

void gridSetSink(ScreenSink sink) { currentSink = sink; }

ScreenSink gridSink() { return currentSink; }

void gridFlush() {
    if (currentSink == ScreenSink::terminal) terminalFlush(screenGrid);
}

}  // namespace zu
