// The basic cursor motions: by characters within the cursor line, by lines,
// to a column and to a line number, and the walk that finds a line's node.
// Every one moves the cursor through placeCursor, so the window follows.
#pragma once
#include <cstdint>
#include "base/outcome.h"
#include "screen/window.h"
#include "text/line_list.h"

namespace zu {

// The wanted column that $ leaves behind, so that following vertical moves
// land on the last character of each line.
constexpr std::int16_t END_OF_LINE_COLUMN = 534;

// Each motion is done, or fails and leaves the cursor where it was; a
// count that reaches past the line or the text is never shortened.
// h, l, space and backspace: n characters along the cursor line (n bytes
// in the byte view).
Outcome moveLeftCharacters(std::int16_t n);
Outcome moveRightCharacters(std::int16_t n);
// The cursor n bytes along the line, for a caller that holds a byte
// index (a match, a mark, a region's start). In the character view an
// index inside a character puts the cursor on that character's start, as
// placeCursor does with any column.
Outcome moveLeft(std::int16_t n);
Outcome moveRight(std::int16_t n);
Outcome moveToColumnZero();
Outcome moveToLineEnd();
Outcome moveUp(std::int16_t n);
Outcome moveDown(std::int16_t n);
// As placeCursor; lineNo -1 means the last line. The cursor lands in
// column 0.
CursorPlaced gotoLine(std::int16_t lineNo);
// A placement as the motions answer it: failed when there was no line.
constexpr Outcome outcomeOf(CursorPlaced placed) {
    return placed == CursorPlaced::notALine ? Outcome::failed : Outcome::done;
}
// The node of 0-based lineNo, or null when there is no such line.
LineNode* nodeAtLine(std::int16_t lineNo);

}  // namespace zu
