// Commands that the editing operations carry out through the dispatcher,
// as the command loop would hand them over.
#pragma once
#include "base/outcome.h"
#include "shell/command_reentry.h"

namespace zu {

// A dispatched command as a step of an operation: only the bell fails it.
constexpr Outcome outcomeOf(CommandResult result) {
    return result == CommandResult::failed ? Outcome::failed : Outcome::done;
}

// Dispatches text while saveToRegister is off, so that nothing the command
// runs replaces the unnamed register.
CommandResult dispatchKeepingRegister(const char* text);

}  // namespace zu
