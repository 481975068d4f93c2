// Start-up: the start sequence, the recovery point to which an abandoned
// command returns, and the Ctrl-Break handler. The one exit, exitEditor, is
// the console's (console/editor_exit.h); start-up wires the rescue it runs.
#pragma once

#include "base/command_abandoned.h"
#include "console/editor_exit.h"

namespace zu {



// A fresh editor: what the editor before it held given back, every layer's
// state at its start value, then the state start-up builds (the buffer's
// ends, the key tables and default maps, the registers, the setup lines).
void startFreshEditor();
// The program: the whole start sequence, then the command loop; never
// returns (the program ends through exitEditor).
[[noreturn]] void editorMain(int argc, char** argv);
[[noreturn]] void breakHandler();

}  // namespace zu
