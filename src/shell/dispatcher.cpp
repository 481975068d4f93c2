// The dispatcher: takes the count off a command string, picks the command
// character and runs its operation from the command table. It is
// re-entrant: many commands are carried out by dispatching other strings.
#include "shell/dispatcher.h"

#include <cstdio>
#include <cstring>

#include "edit/input_mode.h"
#include "options/option_values.h"
#include "shell/command_loop.h"
#include "shell/dispatch_commands.h"
#include "shell/shell_test_hooks.h"

namespace zu {

namespace {
constexpr auto& part = shellLayerState.dispatcher;
}  // namespace

void setDispatchHook(DispatchHook hook) { part.hook = hook; }

CommandResult dispatchCommand(const char* text) {
    if (part.hook) return part.hook(text);
    // The count digits: a first digit 1-9, then 0-9, at most five in all;
    // a sixth digit is the command character, and fails.
    int digits = 0;
    if (text[0] >= '1' && text[0] <= '9') {
        while (digits < COUNT_TEXT_SIZE - 1 && text[digits] >= '0' && text[digits] <= '9') {
            countText[digits] = text[digits];
            ++digits;
        }
    }
    countText[digits] = '\0';
    // Counts are 16-bit: of the value only the low 16 bits count, as a
    // signed number, so 65537 counts as 1 and 40000 is negative and fails.
    std::int32_t value = 0;
    for (int i = 0; i < digits; ++i) value = value * 10 + (countText[i] - '0');
    std::int16_t count = digits ? static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF)) : 1;
    if (count <= 0) return CommandResult::failed;
    DispatchedCommand command{count, digits ? count : std::int16_t{0}, text[digits], text + digits + 1};
    CommandHandler run = commandHandler(static_cast<unsigned char>(command.key));
    if (!run) return CommandResult::failed;
    return run(command);
}

CommandResult dispatchCounted(int count, const char* text) {
    char built[COLLECT_BUFFER_SIZE];
    int length = std::snprintf(built, sizeof built, "%d%s", count, text);
    // The texts built here are short; one that would not fit is refused
    // rather than run cut off.
    if (length < 0 || length >= static_cast<int>(sizeof built)) return CommandResult::failed;
    return dispatchCommand(built);
}

// ".": the remembered command again, with ai off so that the replayed
// text is not indented twice. A repeat abandoned part-way by a pattern
// error leaves repeatInProgress on and ai off, as the editor always
// has; the ai it saved is kept, and the next "." to finish (or a break)
// gives it back.
CommandResult runRepeat(const DispatchedCommand&) {
    char repeated[LAST_COMMAND_SIZE];
    std::memcpy(repeated, lastCommand, sizeof repeated);
    repeated[sizeof repeated - 1] = '\0';
    if (!repeatInProgress) part.aiBeforeRepeat = ai;
    repeatInProgress = true;
    ai = false;
    CommandResult result = dispatchCommand(repeated);
    repeatInProgress = false;
    ai = part.aiBeforeRepeat;
    return unlessFailed(result);
}

void endRepeat() {
    if (!repeatInProgress) return;
    repeatInProgress = false;
    ai = part.aiBeforeRepeat;
}

}  // namespace zu
