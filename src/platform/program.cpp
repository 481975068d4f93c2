#include "platform/program.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "platform/break_signal.h"
#include "platform/screen_grid.h"
#include "platform/terminal.h"

namespace zu {

namespace {

bool exitThrows = false;

}  // namespace

void platformStart() {
    if (::isatty(STDOUT_FILENO) && terminalStart(::isatty(STDIN_FILENO) ? STDIN_FILENO : STDOUT_FILENO,
                                                 STDOUT_FILENO))
        gridSetSink(ScreenSink::terminal);
    else
        gridSetSink(ScreenSink::headless);
    // Until the shell installs its own break action, Ctrl-C ends the
    // program cleanly instead of killing it with the terminal still raw.
    breakSignalStart();
}

void terminateProgram(int code, const char* message) {
    if (exitThrows) throw ProgramExited{code, message ? message : ""};
    gridFlush();
    terminalRestore();
    std::string text = renderExitMessage(message, ::isatty(STDOUT_FILENO) != 0);
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    std::exit(code);
}

void setExitThrows(bool throws) { exitThrows = throws; }

void platformDelay(int ms) {
    gridFlush();
    if (ms <= 0) return;
    struct timespec left = {ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace zu
