// Where the keys layer's state lives: the two feeds readKey takes keys
// from before the keyboard, and the command "." plays again. A fresh editor
// starts from keysLayerState = {}: both feeds empty and off, no command to
// repeat.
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

struct KeysLayerState {
    char mapFeed[FEED_SIZE] = {};
    bool mapFeedActive = false;
    std::int16_t mapFeedPos = -1;
    char pushbackFeed[FEED_SIZE] = {};
    bool pushbackActive = false;
    std::int16_t pushbackPos = -1;
    char lastCommand[LAST_COMMAND_SIZE] = {};
    // A key read while a character's bytes were gathered that did not
    // continue it: the next readKey gives it (key_input.h).
    int heldKey = -1;
};

extern KeysLayerState keysLayerState;

}  // namespace zu
