// A row of the screen grid as text: a glyph's byte, a character's UTF-8
// bytes (a wide one once, for both its cells).
#pragma once
#include <string>

#include "platform/screen_grid.h"

namespace zu::test {

inline std::string gridRowText(int r) {
    std::string text;
    for (int c = 0; c < screenGrid.cols; ++c) {
        const ScreenCell& cell = screenGrid.cells[r][c];
        if (cell.kind == CellKind::character)
            text.append(cell.text, cell.length);
        else if (cell.kind == CellKind::glyph)
            text += static_cast<char>(cell.ch);
    }
    return text;
}

}  // namespace zu::test
