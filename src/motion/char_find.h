// Character find: f, F, t and T within the cursor line, and what ; and ,
// repeat.
#pragma once
#include <cstdint>

#include "motion/motion_state.h"

namespace zu {

// The last of f, F, t, T used (0 before any) and the character it sought.
inline char& lastFindCommand = motionLayerState.lastFindCommand;
inline char& lastFindChar = motionLayerState.lastFindChar;

// The index in the cursor line that cmd with ch and count reaches, or -1;
// the cursor does not move.
std::int16_t findCharTarget(char cmd, char ch, std::int16_t count);

}  // namespace zu
