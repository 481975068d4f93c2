#include "edit/edit_commands.h"

#include <cstdio>

#include "edit/edit_guards.h"
#include "edit/registers.h"
#include "shell/dispatcher.h"

namespace zu {

namespace {
// A count of at most five digits and a two-letter command.
constexpr int COUNTED_COMMAND_SIZE = 16;
}  // namespace

int dispatchCountedCommand(int count, const char* text) {
    char command[COUNTED_COMMAND_SIZE];
    int length = std::snprintf(command, sizeof command, "%d%s", count, text);
    if (length < 0 || length >= static_cast<int>(sizeof command)) return -1;
    return dispatchCommand(command);
}

int dispatchKeepingRegister(const char* text) {
    ValueGuard<char> keep(saveToRegister, 'n');
    return dispatchCommand(text);
}

}  // namespace zu
