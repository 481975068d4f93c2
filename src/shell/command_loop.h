// The command loop: collects a count, a command character and its
// arguments into a command string and hands it to the dispatcher. The keys
// come from keys/key_input.h.
#pragma once
#include <cstdint>

#include "keys/key_input.h"

namespace zu {

constexpr int MAX_COUNT_DIGITS = 5;

extern const char* const ARGUMENT_COMMANDS;
extern const char* const OPERATOR_COMMANDS;
extern const char* const MOTION_ARGUMENT_CHARS;
extern const char* const REPEATABLE_COMMANDS;
extern const char* const CHECKED_COMMANDS;

extern char* lineSnapshot;

void resetCommandLoop();

[[noreturn]] void commandLoop();

}  // namespace zu
