#include "edit/edit_commands.h"

#include <cstdio>

#include "edit/edit_guards.h"
#include "edit/registers.h"
#include "motion/char_find.h"
#include "motion/line_motions.h"
#include "text/line_list.h"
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

int operateToFoundChar(std::int16_t count, const char* motion, const char* charCommand) {
    if (motion[1] == '\0') return -1;
    std::int16_t target = findCharTarget(motion[0], motion[1], count);
    if (target == -1) return -1;
    std::int16_t old = curCol;
    if (target < curCol) moveRight(static_cast<std::int16_t>(target - curCol));
    int distance = target > old ? target - old : old - target;
    return dispatchCountedCommand(distance + 1, charCommand);
}

int dispatchKeepingRegister(const char* text) {
    ValueGuard<char> keep(saveToRegister, 'n');
    return dispatchCommand(text);
}

}  // namespace zu
