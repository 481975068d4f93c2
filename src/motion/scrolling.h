// Scrolling and paging: commands that move the window over the text rather
// than the cursor over the window. Each is made of cursor motions,
// placeCursor and redrawWindow, steering placeCursor between scrolling and
// repainting through scrollAmount for the duration of a step. Each leaves
// the cursor in column 0 and returns 0, or -1 when it cannot be made.
#pragma once
#include <cstdint>

namespace zu {

// z: put line lineNo (-1: the cursor line) at the top (argument Return or
// "+"), the middle (".") or the bottom ("-") of the window.
int zPlacement(std::int16_t lineNo, char argument);
// ^F and ^B.
int pageForward(std::int16_t pages);
int pageBackward(std::int16_t pages);
// ^D and ^U; a count above 0 becomes the amount for these and later ones.
int halfPageDown(std::int16_t count);
int halfPageUp(std::int16_t count);
// ^E and ^Y: the window n lines down or up the text.
int windowLinesDown(std::int16_t n);
int windowLinesUp(std::int16_t n);
// H, M and L: the cursor to the first whole line, the middle row or the
// last whole line of the window. They always succeed.
int cursorToWindowTop();
int cursorToWindowMiddle();
int cursorToWindowBottom();

}  // namespace zu
