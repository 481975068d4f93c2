// The interpreter of ":" commands.
#pragma once
#include <cstdint>

namespace zu {

extern char internalEdit;

void resetLineCommands();
// 0 success, -1 failure.
std::int16_t runLineCommand(const char* text);

}  // namespace zu
