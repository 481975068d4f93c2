#include "platform/process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/break_signal.h"
#include "platform/keyboard.h"
#include "platform/platform_state.h"
#include "platform/screen_grid.h"
#include "platform/terminal.h"
#include "platform/write_all.h"

namespace zu {

namespace {

constexpr const char* DEFAULT_INTERPRETER = "/bin/sh";
constexpr const char* DEFAULT_TEMP_DIRECTORY = "/tmp";
constexpr std::uint8_t REVERSE_ATTRIBUTE = 0x70;
constexpr std::uint8_t NORMAL_ATTRIBUTE = 0x07;
// A name taken by some other file is passed over for the next one; this
// many tries make a clash of random names practically impossible.
constexpr int NAME_ATTEMPTS = 100;

// ---- The dialogue's hold on the terminal ------------------------------------

auto& process = platformProcessState.process;

// A terminal gone takes the rest of the text with it: nothing more can be
// shown.
void writeAllOut(const std::string& text) { writeAll(STDOUT_FILENO, text.data(), text.size()); }

// ---- Signals while a command runs ---------------------------------------------

void noteInterrupt(int) { process.interruptSeen = 1; }

// While a command runs, Ctrl-C and Ctrl-\ belong to it: the editor only
// notes that one came (so a filter knows its output may be cut short) and
// puts its own handling back afterwards. A caught signal, unlike an
// ignored one, goes back to its default action in the command at exec.
struct CommandSignals {
    struct sigaction oldInterrupt;
    struct sigaction oldQuit;

    CommandSignals() {
        process.interruptSeen = 0;
        struct sigaction note;
        std::memset(&note, 0, sizeof note);
        note.sa_handler = noteInterrupt;
        sigemptyset(&note.sa_mask);
        ::sigaction(SIGINT, &note, &oldInterrupt);
        ::sigaction(SIGQUIT, &note, &oldQuit);
    }
    ~CommandSignals() {
        ::sigaction(SIGINT, &oldInterrupt, nullptr);
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
        // A Ctrl-C meant for the command is not a break of the editor's.
        breakClear();
    }
};

// The terminal in its own mode while the command runs, and the editor's
// mode back however the run ends; inside the shell escape's dialogue the
// dialogue holds it for all its commands.
struct TerminalHandedOver {
    TerminalHandedOver() {
        if (!process.dialogueHeld) terminalSuspend();
    }
    ~TerminalHandedOver() {
        if (!process.dialogueHeld) terminalResume();
    }
};

// In the child: fd becomes target, open across exec.
bool placeDescriptor(int fd, int target) {
    if (fd < 0) return true;
    if (fd == target) return ::fcntl(target, F_SETFD, 0) == 0;
    return ::dup2(fd, target) == target;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void startInterpreter(const char* interp, const char* text, int reportFd, int inFd, int outFd) {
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
    // The output goes to 1 first: the input's descriptor is never 1 while
    // standard output is open, so placing it cannot undo the other.
    if (placeDescriptor(outFd, STDOUT_FILENO) && placeDescriptor(inFd, STDIN_FILENO))
        ::execl(interp, interp, "-c", text, static_cast<char*>(nullptr));
    int error = errno;
    ssize_t ignored = ::write(reportFd, &error, sizeof error);
    (void)ignored;
    ::_exit(COMMAND_NOT_FOUND);
}

// Makes the command's two files ready: the input from its start, the
// output empty.
bool rewindForCommand(FilterFiles& files) {
    if (!files.input || !files.output) return false;
    if (std::fflush(files.input) != 0 || std::ferror(files.input)) return false;
    if (std::fflush(files.output) != 0) return false;
    int in = ::fileno(files.input);
    int out = ::fileno(files.output);
    return ::lseek(in, 0, SEEK_SET) == 0 && ::ftruncate(out, 0) == 0 && ::lseek(out, 0, SEEK_SET) == 0;
}

// ---- The filter's files ---------------------------------------------------------

std::string temporaryDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    std::string directory = tmp && *tmp ? tmp : DEFAULT_TEMP_DIRECTORY;
    if (directory.back() != '/') directory += '/';
    return directory;
}

// A new private file stem-XXXXXXXX.pzu in directory, its name removed as
// soon as it is open: from then on it lives only as long as the editor's
// own descriptor (and the command's standard input or output) holds it,
// so no way out, SIGKILL included, leaves it behind, and nobody opens it
// by name. Its open file, or null with nothing made.
std::FILE* makeScratchFile(const std::string& directory, const char* stem, char* name) {
    if (!process.nameRandom) process.nameRandom.emplace(std::random_device{}());
    std::mt19937& random = *process.nameRandom;
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "-%08x.pzu", static_cast<unsigned>(random()));
        std::string path = directory + stem + suffix;
        if (path.size() >= static_cast<std::size_t>(FILTER_NAME_SIZE)) return nullptr;
        // A hangup between making the file and removing its name would
        // leave it behind: the two happen with the ending signals held back.
        sigset_t ending, before;
        sigemptyset(&ending);
        sigaddset(&ending, SIGHUP);
        sigaddset(&ending, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &ending, &before);
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        int error = errno;
        if (fd >= 0) ::unlink(path.c_str());
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        if (fd < 0) {
            if (error == EEXIST) continue;
            return nullptr;
        }
        std::FILE* file = ::fdopen(fd, "w+");
        if (!file) {
            ::close(fd);
            return nullptr;
        }
        std::memcpy(name, path.c_str(), path.size() + 1);
        return file;
    }
    return nullptr;
}

void closeScratchFile(std::FILE*& file, char* name) {
    if (file) std::fclose(file);
    file = nullptr;
    name[0] = '\0';
}

// Waits until fd can be read, with Ctrl-C held back until the wait has
// begun, so a break that comes just before it still ends the wait.
int waitForLine(int fd) {
    sigset_t interrupt, normal;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &interrupt, &normal);
    int r;
    if (breakPending()) {
        r = -1;
        errno = EINTR;
    } else {
        struct pollfd p = {fd, POLLIN, 0};
        r = ::ppoll(&p, 1, nullptr, &normal);
    }
    int error = errno;
    ::pthread_sigmask(SIG_SETMASK, &normal, nullptr);
    errno = error;
    return r;
}

// A line from the terminal in its own (cooked) mode, which echoes and
// edits it; the rest of a line too long for buffer is dropped.
void readCookedLine(int fd, char* buffer, int size) {
    int length = 0;
    for (;;) {
        if (waitForLine(fd) < 0) {
            if (errno != EINTR) break;
            pollBreak();
            continue;
        }
        char c;
        ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0 || c == '\n' || c == '\r') break;
        if (length < size - 1) buffer[length++] = c;
    }
    buffer[length] = '\0';
}

}  // namespace

Outcome makeFilterFiles(FilterFiles& files) {
    files.input = files.output = nullptr;
    files.inputName[0] = files.outputName[0] = '\0';
    std::string directory = temporaryDirectory();
    files.input = makeScratchFile(directory, "pzutemp1", files.inputName);
    if (files.input) files.output = makeScratchFile(directory, "pzutemp2", files.outputName);
    if (files.output) return Outcome::done;
    removeFilterFiles(files);
    return Outcome::failed;
}

std::FILE* takeFilterOutput(FilterFiles& files) {
    std::FILE* file = files.output;
    files.output = nullptr;
    if (file) std::rewind(file);
    return file;
}

void removeFilterFiles(FilterFiles& files) {
    closeScratchFile(files.input, files.inputName);
    closeScratchFile(files.output, files.outputName);
}

int runCommandLine(const char* text, FilterFiles* files, bool* interrupted) {
    if (interrupted) *interrupted = false;
    gridFlush();
    const char* interp = std::getenv("COMSPEC");
    if (!interp || !*interp) interp = DEFAULT_INTERPRETER;
    if (!text) text = "";
    if (files && !rewindForCommand(*files)) return COMMAND_NOT_STARTED;
    int inFd = files ? ::fileno(files->input) : -1;
    int outFd = files ? ::fileno(files->output) : -1;

    // The child reports a failed exec through this pipe; a successful exec
    // closes it unwritten.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return COMMAND_NOT_STARTED;

    CommandSignals signals;
    TerminalHandedOver handover;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return COMMAND_NOT_STARTED;
    }
    if (child == 0) startInterpreter(interp, text, report[1], inFd, outFd);

    ::close(report[1]);
    int execError = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);

    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (got > 0) return COMMAND_NOT_STARTED;
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    if (interrupted) {
        // A shell reports a command that a signal ended as 128 and the
        // signal's number.
        *interrupted = process.interruptSeen != 0 || WIFSIGNALED(status) || code == 128 + SIGINT ||
                       code == 128 + SIGQUIT;
    }
    if (code == COMMAND_NOT_FOUND || code == COMMAND_NOT_EXECUTABLE) return code;
    return 0;
}

void commandDialogueBegin() {
    gridFlush();
    process.dialogueOnTerminal = gridSink() == ScreenSink::terminal && terminalActive();
    if (process.dialogueOnTerminal) terminalSuspend();
    process.dialogueHeld = true;
}

void commandDialogueEnd() {
    process.dialogueHeld = false;
    if (process.dialogueOnTerminal) terminalResume();
    process.dialogueOnTerminal = false;
}

void commandDialogueShow(const char* text, bool highlighted) {
    if (!process.dialogueOnTerminal || !text) return;
    if (!highlighted) {
        writeAllOut(text);
        return;
    }
    writeAllOut(attributeSgr(REVERSE_ATTRIBUTE) + text + attributeSgr(NORMAL_ATTRIBUTE));
}

void commandDialogueClearRow() {
    if (process.dialogueOnTerminal) writeAllOut("\x1b[K");
}

void commandDialogueReadLine(char* buffer, int size, unsigned char attr) {
    if (!buffer || size <= 0) return;
    // Keys that come from a script rather than a terminal are read as the
    // keyboard reads them.
    if (process.dialogueOnTerminal && ::isatty(STDIN_FILENO)) {
        readCookedLine(STDIN_FILENO, buffer, size);
        return;
    }
    keyboardReadLine(buffer, size, attr);
}

}  // namespace zu
