// The p command under the global prefix g/pattern/. What the commands
// that honour the prefix use to pick the lines is search/global_pattern.h.
#pragma once
#include <cstdint>

#include "base/outcome.h"
#include "search/global_pattern.h"

namespace zu {

// The p command: prints lines first to last, under a global pattern only
// those that match ("Pattern not found" when none does), then puts the
// cursor on the last line of the range and waits for Return: always done.
Outcome printMatchingLines(std::int16_t first, std::int16_t last, const char* globalPattern);

}  // namespace zu
