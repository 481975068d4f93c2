// The change operator: c with a motion, C, s and S.
#pragma once
#include <cstdint>

namespace zu {

// The result of the commands it runs: 0 or -1.
int changeText(std::int16_t count, const char* motion);

}  // namespace zu
