/*
 * Runs one command with saveToRegister off, its earlier value restored when the scope ends.
 */
#include "edit/edit_commands.h"

#include "base/scope_guard.h"
#include "edit/registers.h"
#include "shell/command_reentry.h"

namespace zu {

CommandResult dispatchKeepingRegister(const char* text) {
    ScopedValue keep(saveToRegister, false);
    return dispatchCommand(text);
}

}  // namespace zu
