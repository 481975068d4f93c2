// Key input: readKey with its two feeds, and the command "." replays. The map feed holds the keys of a
// matched map or a register macro, the pushback feed the expansions of
// input-mode maps and abbreviations; both are read before the keyboard.
// This layer sits just above the platform so that the message line's waits
// and the bottom-line editor can read keys without reaching the shell.
#pragma once
#include <cstdint>

namespace zu {

constexpr int FEED_SIZE = 128;
constexpr int COMMAND_BUFFER_SIZE = 80;
// A command with a pattern typed after its operator (d/pattern) can be as
// long as the bottom line allows; the buffer that collects a command, and
// lastCommand which "." repeats, hold the longest such command whole, so a
// repeat never runs a cut-off pattern.
constexpr int COLLECT_BUFFER_SIZE = COMMAND_BUFFER_SIZE + 80;
constexpr int LAST_COMMAND_SIZE = COLLECT_BUFFER_SIZE;

extern char mapFeed[FEED_SIZE];
extern bool mapFeedActive;
extern std::int16_t mapFeedPos;
extern char pushbackFeed[FEED_SIZE];
extern bool pushbackActive;
extern std::int16_t pushbackPos;

// The last repeatable command as it was typed: the keys "." plays again
// (empty when there is none, as after :cl).
extern char lastCommand[LAST_COMMAND_SIZE];

// Both feeds empty and off, no command to repeat.
void resetKeyInput();

// Ends both feeds at once: the rest of a running map, macro or input-mode
// expansion is not read.
void dropFeeds();

// The next key (0..255): from the map feed, then the pushback feed, then the
// keyboard.
int readKey();
// A further key is waiting at the keyboard.
bool keyWaiting();

}  // namespace zu
