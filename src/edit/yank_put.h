// Yank and put: y with a motion, Y, p and P.
#pragma once
#include <cstdint>

#include "base/outcome.h"
#include "edit/registers.h"

namespace zu {

// A character put that would make a line this many display cells or more
// is refused, as typing stops there (input mode).
constexpr std::int16_t MAX_PUT_CELLS = 512;

// startNode is the first line of a whole-line yank.
Outcome yankText(std::int16_t count, const char* motion, LineNode* startNode);
// col < 0: whole lines before line; col past the line's text: whole lines
// after it (callers pass WHOLE_LINE); else characters at column col.
Outcome putRegister(Register* reg, std::int16_t line, std::int16_t col);
// The put with which undo gives text back. It skips the limit of
// MAX_PUT_CELLS: the line only gets back the length it had before the
// change, and a line read from a file may be longer than typing allows.
Outcome putRegisterForUndo(Register* reg, std::int16_t line, std::int16_t col);

}  // namespace zu
