// Key input: readKey with its two feeds, and the command "." replays. The map feed holds the keys of a
// matched map or a register macro, the pushback feed the expansions of
// input-mode maps and abbreviations; both are read before the keyboard.
// This layer sits just above the platform so that the message line's waits
// and the bottom-line editor can read keys without reaching the shell.
#pragma once
#include <cstdint>

#include "keys/keys_state.h"

namespace zu {

inline auto& mapFeed = keysLayerState.mapFeed;
inline bool& mapFeedActive = keysLayerState.mapFeedActive;
inline std::int16_t& mapFeedPos = keysLayerState.mapFeedPos;
inline auto& pushbackFeed = keysLayerState.pushbackFeed;
inline bool& pushbackActive = keysLayerState.pushbackActive;
inline std::int16_t& pushbackPos = keysLayerState.pushbackPos;

// The last repeatable command as it was typed: the keys "." plays again
// (empty when there is none, as after :cl).
inline auto& lastCommand = keysLayerState.lastCommand;

// Ends both feeds at once: the rest of a running map, macro or input-mode
// expansion is not read.
void dropFeeds();

// The next key (0..255): from the map feed, then the pushback feed, then the
// keyboard.
int readKey();
// A further key is waiting at the keyboard.
bool keyWaiting();

// The bytes of one character typed into a buffer shown by characters:
// first, and when it starts a UTF-8 sequence the keys that continue it (a
// terminal sends a character's bytes together, a map or macro holds them
// together). A key that does not continue the sequence is kept for the
// next readKey, so nothing typed is lost. Stores the bytes in out (room
// for UTF8_MAX_BYTES) and returns how many.
int readCharacterKeys(int first, char* out);

}  // namespace zu
