// Character find: f, F, t and T within the cursor line, and what ; and ,
// repeat.
#pragma once
#include <cstdint>

#include "motion/motion_state.h"

namespace zu {

// The last of f, F, t, T used (0 before any) and the character it sought.
inline char& lastFindCommand = motionLayerState.lastFindCommand;
inline FindCharacter& lastFindChar = motionLayerState.lastFindChar;

// The index in the cursor line that cmd with count reaches, or -1; the
// cursor does not move. The character sought is the one argument starts
// with (not empty): its first byte in the byte view, the whole UTF-8
// character in the character view. The index is always the start of a
// character of the line.
std::int16_t findCharTarget(char cmd, const char* argument, std::int16_t count);
// The same for a character of one byte.
std::int16_t findCharTarget(char cmd, char ch, std::int16_t count);

}  // namespace zu
