// Filtering lines through a command (!).
#pragma once
#include <cstdint>

namespace zu {

// motion is the text after the operator; count -1 from the ! command.
// 0 or -1.
int filterLines(const char* motion, std::int16_t count);

}  // namespace zu
