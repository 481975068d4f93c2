// The delete operator: d with a motion, x, X and D.
#pragma once
#include <cstdint>

namespace zu {

// count is the command count, motion the text after the operator ("d"
// whole lines, "l" characters, or a motion); pattern is empty except for
// the line command d with a global pattern. 0 or -1.
int deleteText(std::int16_t count, const char* motion, const char* pattern);

}  // namespace zu
