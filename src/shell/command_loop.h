// The command loop: collects a count, a command character and its
// arguments into a command string and hands it to the dispatcher. The keys
// come from keys/key_input.h.
#pragma once
#include <cstdint>

#include "keys/key_input.h"

namespace zu {

constexpr int COMMAND_BUFFER_SIZE = 80;
constexpr int MAX_COUNT_DIGITS = 5;
// A command with a pattern typed after its operator (d/pattern) can be as
// long as the bottom line allows; the buffer that collects a command, and
// lastCommand which "." repeats, hold the longest such command whole, so a
// repeat never runs a cut-off pattern.
constexpr int COLLECT_BUFFER_SIZE = COMMAND_BUFFER_SIZE + 80;
constexpr int LAST_COMMAND_SIZE = COLLECT_BUFFER_SIZE;

extern const char* const ARGUMENT_COMMANDS;
extern const char* const OPERATOR_COMMANDS;
extern const char* const MOTION_ARGUMENT_CHARS;
extern const char* const REPEATABLE_COMMANDS;
extern const char* const CHECKED_COMMANDS;

extern char lastCommand[LAST_COMMAND_SIZE];
extern char* lineSnapshot;

void resetCommandLoop();

[[noreturn]] void commandLoop();

}  // namespace zu
