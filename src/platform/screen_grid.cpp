#include "platform/screen_grid.h"

#include <algorithm>

#include "platform/platform_test_hooks.h"
#include "platform/terminal.h"

namespace zu {

namespace {

constexpr std::uint8_t BLANK = ' ';
constexpr std::uint8_t START_ATTRIBUTE = 0x07;  // light grey on black
constexpr std::int16_t START_ROWS = 25;
constexpr std::int16_t START_COLUMNS = 80;

int within(int value, int high) { return value < 1 ? 1 : value > high ? high : value; }

bool inGrid(std::int16_t col, std::int16_t row) {
    return row >= 0 && row < screenGrid.rows && col >= 0 && col < screenGrid.cols;
}

void blankRow(std::int16_t row, std::uint8_t attr) {
    std::fill_n(screenGrid.cells[row], screenGrid.cols, ScreenCell{BLANK, attr});
}

}  // namespace

// Before the console layer starts the screen is what a PC showed after
// boot: 25 blank rows of 80 columns in light grey on black.
ScreenGrid bootScreen() {
    ScreenGrid grid;
    gridInit(grid, START_ROWS, START_COLUMNS, START_ATTRIBUTE);
    return grid;
}

void gridInit(ScreenGrid& grid, int rows, int cols, std::uint8_t attr) {
    grid.rows = static_cast<std::int16_t>(within(rows, GRID_MAX_ROWS));
    grid.cols = static_cast<std::int16_t>(within(cols, GRID_MAX_COLUMNS));
    grid.cells.stride = grid.cols;
    grid.cells.store.assign(static_cast<std::size_t>(grid.rows) * static_cast<std::size_t>(grid.cols),
                            ScreenCell{BLANK, attr});
}

void gridReset(std::int16_t rows, std::uint8_t attr) {
    gridInit(screenGrid, rows, START_COLUMNS, attr);
    // A screen without a terminal is what the grid was made.
    setOwnScreenSize(screenGrid.rows, screenGrid.cols);
    screenGrid.cursorCol = 0;
    screenGrid.cursorRow = 0;
    screenGrid.cursorShape = CursorShape::underline;
    screenGrid.bellCount = 0;
}

void gridSetMode(std::int16_t rows, std::int16_t cols, std::uint8_t attr) {
    gridInit(screenGrid, rows, cols, attr);
    screenGrid.cursorCol = 0;
    screenGrid.cursorRow = 0;
}

void gridResize(std::int16_t rows, std::int16_t cols, std::uint8_t attr) {
    ScreenGrid old = std::move(screenGrid);
    ScreenGrid& grid = screenGrid;
    gridInit(grid, rows, cols, attr);
    grid.cursorShape = old.cursorShape;
    grid.bellCount = old.bellCount;
    // Row r of the old grid lands on row r + shift of the new one.
    int shift = grid.rows - old.rows;
    int copiedCols = std::min(grid.cols, old.cols);
    for (int row = 0; row < grid.rows; ++row) {
        int from = row - shift;
        if (from < 0 || from >= old.rows) continue;
        std::copy_n(old.cells[from], copiedCols, grid.cells[row]);
    }
    grid.cursorRow = static_cast<std::int16_t>(std::clamp(old.cursorRow + shift, 0, grid.rows - 1));
    grid.cursorCol = static_cast<std::int16_t>(std::clamp<int>(old.cursorCol, 0, grid.cols - 1));
}

void gridPut(std::int16_t col, std::int16_t row, std::uint8_t ch, std::uint8_t attr) {
    if (!inGrid(col, row)) return;
    screenGrid.cells[row][col] = {ch, attr};
}

void gridClearSpan(std::int16_t row, std::int16_t fromCol, std::int16_t toCol, std::uint8_t attr) {
    if (row < 0 || row >= screenGrid.rows) return;
    if (fromCol < 0) fromCol = 0;
    if (toCol >= screenGrid.cols) toCol = static_cast<std::int16_t>(screenGrid.cols - 1);
    for (std::int16_t col = fromCol; col <= toCol; ++col) screenGrid.cells[row][col] = {BLANK, attr};
}

void gridScrollBlock(std::int16_t top, std::int16_t bottom, bool up, std::uint8_t fillAttr) {
    if (top < 0) top = 0;
    if (bottom >= screenGrid.rows) bottom = static_cast<std::int16_t>(screenGrid.rows - 1);
    if (top > bottom) return;
    int cols = screenGrid.cols;
    if (up) {
        for (std::int16_t row = top; row < bottom; ++row) std::copy_n(screenGrid.cells[row + 1], cols, screenGrid.cells[row]);
        blankRow(bottom, fillAttr);
    } else {
        for (std::int16_t row = bottom; row > top; --row) std::copy_n(screenGrid.cells[row - 1], cols, screenGrid.cells[row]);
        blankRow(top, fillAttr);
    }
}

void gridSetCursor(std::int16_t col, std::int16_t row) {
    // The BIOS kept whatever position it was given; the sink keeps the
    // visible cursor inside the screen.
    screenGrid.cursorCol = col;
    screenGrid.cursorRow = row;
}

void gridSetCursorShape(CursorShape shape) { screenGrid.cursorShape = shape; }

void gridBell() { ++screenGrid.bellCount; }

void gridSetSink(ScreenSink sink) { platformProcessState.sink = sink; }

ScreenSink gridSink() { return platformProcessState.sink; }

void gridFlush() {
    if (platformProcessState.sink == ScreenSink::terminal) terminalFlush(screenGrid);
}

}  // namespace zu
