// Running a command line through the command interpreter.
#pragma once

namespace zu {

// Runs text with the interpreter named by COMSPEC, else /bin/sh, as
// "interp -c text", with the terminal in its normal mode while it runs.
// 0 when the interpreter ran (whatever the command's own status), nonzero
// when it could not be started.
int runCommandLine(const char* text);

}  // namespace zu
