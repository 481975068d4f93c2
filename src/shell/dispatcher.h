// The command-mode dispatcher: carries out one command string.
#pragma once
#include <cstdint>

namespace zu {

constexpr int COUNT_TEXT_SIZE = 6;
extern char countText[COUNT_TEXT_SIZE];
// 'y' while "." runs the remembered command: input mode then replays the
// insert register instead of reading keys.
extern char repeatInProgress;

void resetDispatcher();

// Ends a "." that was broken off part-way: input mode reads keys again and
// the user's ai comes back.
void endRepeat();

// Tests of the command loop may stand in for the dispatcher and record what
// reaches it; null restores the dispatcher.
using DispatchHook = std::int16_t (*)(const char* text);
void setDispatchHook(DispatchHook hook);

// 0 success, -1 failure (the bell), -2 cancelled input.
std::int16_t dispatchCommand(const char* text);
// Dispatches the decimal count followed by text ("3" and "dl" give "3dl").
int dispatchCounted(int count, const char* text);

}  // namespace zu
