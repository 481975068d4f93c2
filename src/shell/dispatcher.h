// The command-mode dispatcher: carries out one command string. What the
// layers below call to dispatch a command of their own is declared in
// command_reentry.h; repeatInProgress, which "." sets, is input mode's
// (edit/input_mode.h).
#pragma once
#include <cstdint>

#include "shell/command_reentry.h"
#include "shell/shell_state.h"

namespace zu {

// COUNT_TEXT_SIZE, room for five count digits, is shell_state.h's.
inline auto& countText = shellLayerState.countText;

// Ends a "." that was broken off part-way: input mode reads keys again and
// the user's ai comes back.
void endRepeat();



}  // namespace zu
