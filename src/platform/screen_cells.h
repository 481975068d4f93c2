// The cells of the "video memory" and where they go: the types of the
// screen grid (platform/screen_grid.h), apart from the grid itself so that
// the platform's state can hold a grid.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zu {

// The largest grid: a terminal larger than this shows the grid in its
// top-left corner. The bounds keep every screen coordinate well inside the
// 16-bit arithmetic of the window and the cost of comparing two screens
// small.
constexpr std::int16_t GRID_MAX_COLUMNS = 500;
constexpr std::int16_t GRID_MAX_ROWS = 250;

// Bytes a cell of the character view holds: a character and the marks that
// join it.
constexpr int CELL_TEXT_BYTES = 12;

// What a cell shows: a byte as its PC glyph (as video memory held it); a
// character the terminal draws from its UTF-8 bytes; or the right half of
// the wide character in the cell before it.
enum class CellKind : std::uint8_t { glyph, character, wideRight };

struct ScreenCell {
    std::uint8_t ch;    // a glyph's byte; a character's first byte; blank for a right half
    std::uint8_t attr;
    CellKind kind = CellKind::glyph;
    std::uint8_t length = 0;  // bytes of text a character holds
    char text[CELL_TEXT_BYTES] = {};
};

// Two cells that look the same: the same attribute and the same glyph or
// character (a character's bytes beyond its length do not count).
bool sameCell(const ScreenCell& a, const ScreenCell& b);

// The cells row by row; cells[row][col] as in video memory.
struct GridCells {
    std::vector<ScreenCell> store;
    std::int16_t stride = 0;
    ScreenCell* operator[](int row) { return store.data() + static_cast<std::ptrdiff_t>(row) * stride; }
    const ScreenCell* operator[](int row) const {
        return store.data() + static_cast<std::ptrdiff_t>(row) * stride;
    }
};

enum class CursorShape : char { block, underline };

struct ScreenGrid {
    std::int16_t rows = 0;
    std::int16_t cols = 0;
    GridCells cells;
    std::int16_t cursorCol = 0;
    std::int16_t cursorRow = 0;
    CursorShape cursorShape = CursorShape::underline;
    std::int32_t bellCount = 0;   // audible bells so far (tests read it)
};

enum class ScreenSink { headless, terminal };

}  // namespace zu
