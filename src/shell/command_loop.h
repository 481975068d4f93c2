// Key input and the command loop: readKey with its two feeds, and the loop
// that collects a count, a command character and its arguments into a
// command string and hands it to the dispatcher.
#pragma once
#include <cstdint>

namespace zu {

constexpr int COMMAND_BUFFER_SIZE = 80;
constexpr int MAX_COUNT_DIGITS = 5;
constexpr int FEED_SIZE = 128;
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

extern char mapFeed[FEED_SIZE];
extern char mapFeedActive;
extern std::int16_t mapFeedPos;
extern char pushbackFeed[FEED_SIZE];
extern char pushbackActive;
extern std::int16_t pushbackPos;

extern char lastCommand[LAST_COMMAND_SIZE];
extern char* lineSnapshot;

void resetCommandLoop();

// Ends both feeds at once: the rest of a running map, macro or input-mode
// expansion is not read.
void dropFeeds();

// The next key (0..255): from the map feed, then the pushback feed, then the
// keyboard.
int readKey();
// A further key is waiting at the keyboard.
bool keyWaiting();

[[noreturn]] void commandLoop();

}  // namespace zu
