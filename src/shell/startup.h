// Start-up: the start sequence, the recovery point to which an abandoned
// command returns, and the Ctrl-Break handler. The one exit, exitEditor, is
// the console's (console/editor_exit.h); start-up wires the rescue it runs.
#pragma once

#include "base/command_abandoned.h"
#include "console/editor_exit.h"

namespace zu {



// Builds the global state (every global back to its start value first).
void initEditor();
// The program: the whole start sequence, then the command loop; never
// returns (the program ends through exitEditor).
[[noreturn]] void editorMain(int argc, char** argv);
[[noreturn]] void breakHandler();

}  // namespace zu
