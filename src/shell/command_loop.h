// The command loop: collects a count, a command character and its
// arguments into a command string and hands it to the dispatcher. The keys
// come from keys/key_input.h.
#pragma once
#include <cstdint>

#include "keys/key_input.h"
#include "shell/shell_state.h"

namespace zu {

constexpr int MAX_COUNT_DIGITS = 5;

extern const char ARGUMENT_COMMANDS[];
extern const char OPERATOR_COMMANDS[];
extern const char MOTION_ARGUMENT_CHARS[];
extern const char REPEATABLE_COMMANDS[];
extern const char CHECKED_COMMANDS[];

inline char*& lineSnapshot = shellLayerState.lineSnapshot;

[[noreturn]] void commandLoop();

}  // namespace zu
