#include "platform/process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/break_signal.h"
#include "platform/screen_grid.h"
#include "platform/terminal.h"

namespace zu {

namespace {

constexpr const char* DEFAULT_INTERPRETER = "/bin/sh";
constexpr int COULD_NOT_START = -1;

// While a command runs, Ctrl-C and Ctrl-\ belong to it: the editor ignores
// them and puts its own handling back afterwards.
struct CommandSignals {
    struct sigaction oldInterrupt;
    struct sigaction oldQuit;

    CommandSignals() {
        struct sigaction ignore;
        std::memset(&ignore, 0, sizeof ignore);
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGINT, &ignore, &oldInterrupt);
        ::sigaction(SIGQUIT, &ignore, &oldQuit);
    }
    ~CommandSignals() {
        ::sigaction(SIGINT, &oldInterrupt, nullptr);
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
        // A Ctrl-C meant for the command is not a break of the editor's.
        breakClear();
    }
};

// The terminal in its own mode while the command runs, and the editor's
// mode back however the run ends.
struct TerminalHandedOver {
    TerminalHandedOver() { terminalSuspend(); }
    ~TerminalHandedOver() { terminalResume(); }
};

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void startInterpreter(const char* interp, const char* text, int reportFd) {
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    // An ignored signal stays ignored across exec; the command must get
    // Ctrl-C and Ctrl-\ as a program started from the shell would, and end
    // quietly when what it writes to is closed.
    ::sigaction(SIGINT, &dfl, nullptr);
    ::sigaction(SIGQUIT, &dfl, nullptr);
    ::sigaction(SIGPIPE, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execl(interp, interp, "-c", text, static_cast<char*>(nullptr));
    int error = errno;
    ssize_t ignored = ::write(reportFd, &error, sizeof error);
    (void)ignored;
    ::_exit(127);
}

}  // namespace

int runCommandLine(const char* text) {
    gridFlush();
    const char* interp = std::getenv("COMSPEC");
    if (!interp || !*interp) interp = DEFAULT_INTERPRETER;
    if (!text) text = "";

    // The child reports a failed exec through this pipe; a successful exec
    // closes it unwritten.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return COULD_NOT_START;

    CommandSignals signals;
    TerminalHandedOver handover;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return COULD_NOT_START;
    }
    if (child == 0) startInterpreter(interp, text, report[1]);

    ::close(report[1]);
    int execError = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);

    int status;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return got > 0 ? COULD_NOT_START : 0;
}

}  // namespace zu
