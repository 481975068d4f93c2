// Ctrl-Break: Ctrl-C raises SIGINT, whose handler only sets a flag. The key
// reader and long loops poll it; the poll carries out the break action
// installed by the shell, which abandons the running command.
#pragma once

namespace zu {

// Catches SIGINT from here on (idempotent).
void breakSignalStart();
bool breakPending();
void breakClear();
// The action a pending break carries out; null restores the default, which
// ends the program as an unhandled Ctrl-Break did.
void setBreakAction(void (*action)());
// If a break is pending: clear it and carry out the action (which normally
// does not return).
void pollBreak();

}  // namespace zu
