// Join (J), shift (< and >) and case toggle (~).
#pragma once
#include <cstdint>

#include "base/outcome.h"
#include "platform/message_codes.h"

namespace zu {

// Two lines whose images add up to this many cells make a line that the
// painting buffer and input mode could no longer handle; J refuses such a
// join with JOINED_TOO_LONG_MESSAGE, and so does a delete across lines.
constexpr int JOIN_LIMIT_CELLS = 512;
inline const char* const JOINED_TOO_LONG_MESSAGE = CODE_HIGHLIGHT "Line would be too long" CODE_NORMAL;

// Joins the cursor line with the next.
Outcome joinLines();
// op '<' or '>'; motion is the text after the operator.
Outcome shiftLines(char op, const char* motion, std::int16_t count);
// Switches the case of the letter under the cursor and moves right: always done.
Outcome toggleCase();

}  // namespace zu
