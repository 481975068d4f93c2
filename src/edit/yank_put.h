// Yank and put: y with a motion, Y, p and P.
#pragma once
#include <cstdint>

#include "edit/registers.h"

namespace zu {

// startNode is the first line of a whole-line yank. 0 or -1.
int yankText(std::int16_t count, const char* motion, LineNode* startNode);
// col < 0: whole lines before line; col past the line's text: whole lines
// after it (callers pass WHOLE_LINE); else characters at column col. 0 or -1.
int putRegister(Register* reg, std::int16_t line, std::int16_t col);

}  // namespace zu
