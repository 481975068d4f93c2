// Every piece of mutable state of the motion layer, in one place: a fresh
// editor starts from motionLayerState = {}.
#pragma once

namespace zu {

struct MotionLayerState {
    // lastFindCommand and lastFindChar (char_find.h): what ; and , repeat.
    char lastFindCommand = 0;
    char lastFindChar = 0;
};

extern MotionLayerState motionLayerState;

}  // namespace zu
