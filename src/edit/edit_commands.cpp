#include "edit/edit_commands.h"

#include "base/scope_guard.h"
#include "edit/registers.h"
#include "shell/command_reentry.h"

namespace zu {

int dispatchKeepingRegister(const char* text) {
    ScopedValue keep(saveToRegister, 'n');
    return dispatchCommand(text);
}

}  // namespace zu
