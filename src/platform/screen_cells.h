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

struct ScreenCell {
    std::uint8_t ch;
    std::uint8_t attr;
};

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
