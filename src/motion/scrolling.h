// Scrolling and paging: commands that move the window over the text rather
// than the cursor over the window. Each is made of cursor motions,
// placeCursor and redrawWindow, steering placeCursor between scrolling and
// repainting through scrollAmount for the duration of a step. Each leaves
// the cursor in column 0 and fails when it cannot be made.
#pragma once
#include <cstdint>

#include "base/outcome.h"

namespace zu {

// z: put line lineNo (-1: the cursor line) at the top (argument Return or
// "+"), the middle (".") or the bottom ("-") of the window.
Outcome zPlacement(std::int16_t lineNo, char argument);
// ^F and ^B.
Outcome pageForward(std::int16_t pages);
Outcome pageBackward(std::int16_t pages);
// ^D and ^U; a count above 0 becomes the amount for these and later ones.
Outcome halfPageDown(std::int16_t count);
Outcome halfPageUp(std::int16_t count);
// ^E and ^Y: the window n lines down or up the text.
Outcome windowLinesDown(std::int16_t n);
Outcome windowLinesUp(std::int16_t n);
// H, M and L: the cursor to the first whole line, the middle row or the
// last whole line of the window. They always succeed.
Outcome cursorToWindowTop();
Outcome cursorToWindowMiddle();
Outcome cursorToWindowBottom();

}  // namespace zu
