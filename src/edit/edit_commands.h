// Commands that the editing operations carry out through the dispatcher,
// as the command loop would hand them over.
#pragma once
#include "shell/command_reentry.h"

namespace zu {

// Dispatches text while saveToRegister is off, so that nothing the command
// runs replaces the unnamed register.
CommandResult dispatchKeepingRegister(const char* text);

}  // namespace zu
