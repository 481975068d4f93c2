// Screen steps shared by the editing commands: where the cursor line starts
// on the screen, repainting from a line, and the cursor put back on a line
// whose text an edit has just changed.
#pragma once
#include <cstdint>

#include "text/line_list.h"

namespace zu {

// The screen row of the cursor line's first row.
std::int16_t cursorLineTopRow();
// Paints the window from topRow down, starting with node (line lineNo),
// and puts the cursor at its column 0 (the window moved up when the line
// would run past the last text row). Later moves (placeCursor) then start
// from a window that agrees with the text.
void showLinesFrom(LineNode* node, std::int16_t lineNo, std::int16_t topRow);
// The cursor on column col of the cursor line (the first byte of the
// character that holds it), whose first row is topRow; for a line whose
// text changed under the cursor, where placeCursor would measure the old
// position in the new text.
void setCursorInLine(std::int16_t topRow, std::int16_t col);
// Paints the cursor line alone at topRow.
void paintCursorLine(std::int16_t topRow);
// Shows the cursor line, changed where it stands, from topRow (oldRows the
// rows it took there before; 0 when other lines stood there) and puts the
// cursor on its column col: the line alone when it keeps its rows, the
// lines from it down when not, and the whole window moved up when the line
// would now run past the last text row, so that it shows whole.
void showChangedCursorLine(std::int16_t topRow, std::int16_t oldRows, std::int16_t col);

}  // namespace zu
