#include "platform/program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

#include "platform/break_signal.h"
#include "platform/character_set.h"
#include "platform/files.h"
#include "platform/partial_file.h"
#include "platform/platform_state.h"
#include "platform/platform_test_hooks.h"
#include "platform/rescue_file.h"
#include "platform/screen_grid.h"
#include "platform/terminal.h"

namespace zu {

namespace {

auto& program = platformProcessState.program;

void onFileSizeLimit(int) {}

// A write that would grow a file past the file-size limit (ulimit -f) is a
// failed write to report (EFBIG) and undo, not the end of the editor and
// the user's text. The signal is caught by a handler that does nothing
// rather than ignored: an ignored signal stays ignored across exec, and a
// command run from the editor must meet the limit as it would from the
// shell. One the user ignored already stays ignored.
void surviveFileSizeLimit() {
    struct sigaction old;
    if (::sigaction(SIGXFSZ, nullptr, &old) != 0) return;
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) return;
    struct sigaction act;
    std::memset(&act, 0, sizeof act);
    act.sa_handler = onFileSizeLimit;
    act.sa_flags = SA_RESTART;
    sigemptyset(&act.sa_mask);
    ::sigaction(SIGXFSZ, &act, nullptr);
}

}  // namespace

void platformStart() {
    // A terminal that cannot place its cursor cannot show the screen: it is
    // refused before anything is written to it. Keys from a pipe drive the
    // editor whatever the terminal is.
    const char* term = std::getenv("TERM");
    if (term && std::strcmp(term, "dumb") == 0 && ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "zu: the terminal \"%s\" cannot show a full screen\n", term);
        std::exit(1);
    }
    // Said before the terminal is taken, where the user can read it.
    if (lineEndChoiceUnknown())
        std::fprintf(stderr, "zu: ZUEOL=%s means nothing (use lf or crlf); files keep their own line ends\n",
                     std::getenv("ZUEOL"));
    if (characterSetChoiceUnknown())
        std::fprintf(stderr, "zu: ZUCHARSET=%s means nothing (use cp437 or utf8); the locale decides\n",
                     std::getenv("ZUCHARSET"));
    if (::isatty(STDOUT_FILENO) && terminalStart(::isatty(STDIN_FILENO) ? STDIN_FILENO : STDOUT_FILENO,
                                                 STDOUT_FILENO))
        gridSetSink(ScreenSink::terminal);
    else
        gridSetSink(ScreenSink::headless);
    // A hangup must save the text even when nothing is drawn on a terminal.
    fatalSignalsStart();
    // A pipe whose reader went away (a FIFO written with :w) is a failed
    // write to report, not the end of the editor and the user's text.
    std::signal(SIGPIPE, SIG_IGN);
    surviveFileSizeLimit();
    // Until the shell installs its own break action, Ctrl-C ends the
    // program cleanly instead of killing it with the terminal still raw.
    breakSignalStart();
}

void setRescueAction(void (*action)()) {
    program.rescueAction = action;
    program.rescueDone = 0;
    rescueFileStart();
}

void rescueUnsavedText() {
    // Every signal that would end the program waits, from the moment the
    // rescue is taken on until its file is whole or removed.
    RescueSignalHold hold;
    if (!program.rescueDone && program.rescueAction) {
        program.rescueDone = 1;
        program.rescueAction();
    }
}

void terminateProgram(int code, const char* message) {
    removePartialFile();
    if (program.exitThrows) throw ProgramExited{code, message ? message : ""};
    gridFlush();
    terminalRestore();
    std::string text = renderExitMessage(message, ::isatty(STDOUT_FILENO) != 0);
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    reportPartialFile();
    reportRescue();
    std::exit(code);
}

void setExitThrows(bool throws) { program.exitThrows = throws; }

void platformDelay(int ms) {
    gridFlush();
    if (ms <= 0) return;
    struct timespec left = {ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace zu
