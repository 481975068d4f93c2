// The change operator: c with a motion, C, s and S.
#pragma once
#include <cstdint>

#include "base/outcome.h"

namespace zu {

// The result of the commands it runs.
Outcome changeText(std::int16_t count, const char* motion);

}  // namespace zu
