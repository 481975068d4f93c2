// Re-entry of the dispatcher: many commands are carried out by building
// another command string and dispatching it (D runs the count and "dl", A
// runs "$" and then "a"), from inside motions, editing operations and line
// commands. Those layers sit below the shell and reach the dispatcher only
// through this header, which declares nothing else but the result they
// get back.
#pragma once
#include <cstdint>

namespace zu {

// How a dispatched command ended.
enum class CommandResult : char {
    done,
    failed,     // the bell
    cancelled,  // input abandoned, or a search that found nothing and said so: no bell
};

// Carries out one command string.
CommandResult dispatchCommand(const char* text);
// Dispatches the decimal count followed by text ("3" and "dl" give "3dl").
CommandResult dispatchCounted(int count, const char* text);

}  // namespace zu
