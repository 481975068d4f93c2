// TEST HOOKS ONLY. Tests of the command loop stand in for the dispatcher
// through this seam and record what reaches it; nothing in the editor sets
// it.
#pragma once
#include <cstdint>

#include "shell/command_reentry.h"

namespace zu {

// Every command string goes to hook instead of the dispatcher; null
// restores the dispatcher.
using DispatchHook = CommandResult (*)(const char* text);
void setDispatchHook(DispatchHook hook);

}  // namespace zu
