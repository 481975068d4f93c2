// Undo: the u command, and replacing lines so that u takes the replacement
// back.
#pragma once
#include <cstdint>

namespace zu {

// 0, or -1 (the bell).
int undoLastChange();
// Replaces lines first to last by the lines of the unnamed register.
int replaceLinesFromRegister(std::int16_t first, std::int16_t last);

}  // namespace zu
