// Key input: readKey with its two feeds. The map feed holds the keys of a
// matched map or a register macro, the pushback feed the expansions of
// input-mode maps and abbreviations; both are read before the keyboard.
// This layer sits just above the platform so that the message line's waits
// and the bottom-line editor can read keys without reaching the shell.
#pragma once
#include <cstdint>

namespace zu {

constexpr int FEED_SIZE = 128;

extern char mapFeed[FEED_SIZE];
extern char mapFeedActive;
extern std::int16_t mapFeedPos;
extern char pushbackFeed[FEED_SIZE];
extern char pushbackActive;
extern std::int16_t pushbackPos;

// Both feeds empty and off.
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
