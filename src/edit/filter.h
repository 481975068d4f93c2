// Filtering lines through a command (!): the lines go to the command as its
// standard input, and what it writes takes their place, through the undo
// mechanism, so that u brings the old lines back.
#pragma once
#include <cstdint>

#include "base/outcome.h"

namespace zu {

// motion is the text after the operator; count -1 from the ! command, or
// the count that applyCountedMotion computed (the range is then count
// lines from the cursor line, whatever the motion).
Outcome filterLines(const char* motion, std::int16_t count);

}  // namespace zu
