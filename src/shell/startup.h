// Start-up and shutdown: the start sequence, the recovery point to which an
// abandoned command returns, the Ctrl-Break handler and the one exit.
#pragma once

#include "base/command_abandoned.h"

namespace zu {


extern char* tagsFileName;
// Receives the lines of the first file.
struct LineChain;
extern LineChain* loadChain;

// Builds the global state (every global back to its start value first).
void initEditor();
// The program: the whole start sequence, then the command loop; never
// returns (the program ends through exitEditor).
[[noreturn]] void editorMain(int argc, char** argv);
[[noreturn]] void breakHandler();
[[noreturn]] void exitEditor(const char* message);

}  // namespace zu
