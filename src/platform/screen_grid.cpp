#include "platform/screen_grid.h"

#include <algorithm>
#include <cstring>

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

// A glyph written over a cell: the character bytes a cell may still hold
// count for nothing once its kind is a glyph, so they are left as they are.
void putGlyph(ScreenCell& cell, std::uint8_t ch, std::uint8_t attr) {
    cell.ch = ch;
    cell.attr = attr;
    cell.kind = CellKind::glyph;
}

void blankCell(ScreenCell& cell) { putGlyph(cell, BLANK, cell.attr); }

// A cell about to be written, or cut off, takes the other half of a wide
// character with it: a half alone would be drawn as nothing the terminal
// knows.
void breakPair(ScreenCell* row, int cols, int col) {
    if (row[col].kind == CellKind::wideRight && col > 0) blankCell(row[col - 1]);
    if (col + 1 < cols && row[col + 1].kind == CellKind::wideRight) blankCell(row[col + 1]);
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
        // A wide character cut in two by the new right edge goes whole.
        if (copiedCols < old.cols && old.cells[from][copiedCols].kind == CellKind::wideRight)
            blankCell(grid.cells[row][copiedCols - 1]);
    }
    grid.cursorRow = static_cast<std::int16_t>(std::clamp(old.cursorRow + shift, 0, grid.rows - 1));
    grid.cursorCol = static_cast<std::int16_t>(std::clamp<int>(old.cursorCol, 0, grid.cols - 1));
}

void gridPut(std::int16_t col, std::int16_t row, std::uint8_t ch, std::uint8_t attr) {
    if (!inGrid(col, row)) return;
    ScreenCell* cells = screenGrid.cells[row];
    if (cells[col].kind != CellKind::glyph || (col + 1 < screenGrid.cols && cells[col + 1].kind != CellKind::glyph))
        breakPair(cells, screenGrid.cols, col);
    putGlyph(cells[col], ch, attr);
}

void gridPutGlyphs(std::int16_t col, std::int16_t row, const char* bytes, int count, std::uint8_t attr) {
    if (row < 0 || row >= screenGrid.rows || col < 0 || count <= 0) return;
    if (col + count > screenGrid.cols) count = screenGrid.cols - col;
    ScreenCell* cells = screenGrid.cells[row];
    // Only the run's two ends can cut a wide character in two.
    breakPair(cells, screenGrid.cols, col);
    breakPair(cells, screenGrid.cols, col + count - 1);
    for (int i = 0; i < count; ++i) putGlyph(cells[col + i], static_cast<std::uint8_t>(bytes[i]), attr);
}

void gridPutCharacter(std::int16_t col, std::int16_t row, const char* bytes, int length, int cells,
                      std::uint8_t attr) {
    if (!inGrid(col, row)) return;
    const bool wide = cells == 2;
    if (length < 1 || length > CELL_TEXT_BYTES || (wide && col + 1 >= screenGrid.cols)) {
        gridPut(col, row, BLANK, attr);
        return;
    }
    ScreenCell* line = screenGrid.cells[row];
    breakPair(line, screenGrid.cols, col);
    if (wide) breakPair(line, screenGrid.cols, col + 1);
    ScreenCell& cell = line[col];
    cell = ScreenCell{static_cast<std::uint8_t>(bytes[0]), attr, CellKind::character,
                      static_cast<std::uint8_t>(length)};
    std::memcpy(cell.text, bytes, static_cast<std::size_t>(length));
    if (wide) line[col + 1] = ScreenCell{BLANK, attr, CellKind::wideRight};
}

void gridRestoreRow(std::int16_t row, const ScreenCell* cells, int count) {
    if (row < 0 || row >= screenGrid.rows) return;
    const int copied = std::min<int>(count, screenGrid.cols);
    if (copied <= 0) return;
    ScreenCell* line = screenGrid.cells[row];
    breakPair(line, screenGrid.cols, copied - 1);
    std::copy_n(cells, copied, line);
    if (copied < count && cells[copied].kind == CellKind::wideRight) blankCell(line[copied - 1]);
}

bool sameCell(const ScreenCell& a, const ScreenCell& b) {
    if (a.ch != b.ch || a.attr != b.attr || a.kind != b.kind) return false;
    return a.kind != CellKind::character ||
           (a.length == b.length && std::memcmp(a.text, b.text, a.length) == 0);
}

void gridClearSpan(std::int16_t row, std::int16_t fromCol, std::int16_t toCol, std::uint8_t attr) {
    if (row < 0 || row >= screenGrid.rows) return;
    if (fromCol < 0) fromCol = 0;
    if (toCol >= screenGrid.cols) toCol = static_cast<std::int16_t>(screenGrid.cols - 1);
    if (fromCol > toCol) return;
    ScreenCell* cells = screenGrid.cells[row];
    breakPair(cells, screenGrid.cols, fromCol);
    breakPair(cells, screenGrid.cols, toCol);
    for (std::int16_t col = fromCol; col <= toCol; ++col) putGlyph(cells[col], BLANK, attr);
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
