// Every piece of mutable state of the motion layer, in one place: a fresh
// editor starts from motionLayerState = {}.
#pragma once

#include "base/utf8.h"

namespace zu {

// The character f, F, t or T looked for, as its bytes with a NUL after
// them: one byte in the byte view, a whole character of up to
// UTF8_MAX_BYTES in the character view. A single byte can be given and
// asked for directly.
struct FindCharacter {
    char bytes[UTF8_MAX_BYTES + 1] = {};

    FindCharacter& operator=(char c) {
        bytes[0] = c;
        bytes[1] = '\0';
        return *this;
    }
    bool operator==(char c) const { return bytes[0] == c && bytes[1] == '\0'; }
};

struct MotionLayerState {
    // lastFindCommand and lastFindChar (char_find.h): what ; and , repeat.
    char lastFindCommand = 0;
    FindCharacter lastFindChar;
};

extern MotionLayerState motionLayerState;

}  // namespace zu
