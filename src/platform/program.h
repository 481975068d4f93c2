// Starting and ending the process: the terminal is put into the editor's
// mode at start and restored on every way out.
#pragma once
#include <string>

namespace zu {

// Chooses the screen sink and keyboard for a real run: the terminal sink
// when standard output is a terminal, and restoration of the terminal at
// exit, on SIGTERM, SIGHUP and crash signals. Ctrl-C is caught from here on
// (breakSignalStart); until the shell installs its break action, a break
// ends the program cleanly.
void platformStart();

// Ends the program with code. message (may be null) is what the editor
// wrote after restoring its console; it is printed on the restored terminal.
// In tests (see setExitThrows) it throws ProgramExited instead.
[[noreturn]] void terminateProgram(int code, const char* message);

struct ProgramExited {
    int code;
    std::string message;
};
void setExitThrows(bool throws);

// Waits ms milliseconds, the screen brought up to date first.
void platformDelay(int ms);

}  // namespace zu
