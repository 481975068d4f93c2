// The interpreter of ":" commands.
#pragma once
#include <cstdint>

namespace zu {

extern char internalEdit;

// The work fields of a line command; command texts come from an 80-key
// input line or a 128-byte setup line and fit.
constexpr int COMMAND_FIELD_SIZE = 128;

void resetLineCommands();
// 0 success, -1 failure.
std::int16_t runLineCommand(const char* text);

}  // namespace zu
