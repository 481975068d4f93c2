// How signals end and pause the program: a file a write was making is
// removed whatever ends the program; every signal that ends it from outside
// rescues the unsaved text, gives the terminal back and then ends it as
// that signal would; and a stop gives the terminal back in its own mode
// while the continuation takes the editor's mode again and repaints without
// waiting for a key.
#include <gtest/gtest.h>

#include "harness/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/keyboard.h"
#include "platform/partial_file.h"
#include "platform/platform_test_hooks.h"
#include "platform/platform_test_support.h"
#include "platform/program.h"
#include "platform/rescue_file.h"
#include "platform/screen_grid.h"
#include "platform/terminal.h"

namespace zu {
namespace {

using test::ScratchDir;
using test::writeFile;

bool hangupIgnored() {
    struct sigaction hup;
    ::sigaction(SIGHUP, nullptr, &hup);
    return !(hup.sa_flags & SA_SIGINFO) && hup.sa_handler == SIG_IGN;
}

enum class End { sigterm, sighup, terminateProgram, finishedFirst };

struct PartialCase {
    End end;
    const char* name;
    bool fileLeft;
};

void PrintTo(const PartialCase& c, std::ostream* os) { *os << c.name; }

class PartialFileOnTheWayOut : public ::testing::TestWithParam<PartialCase> {};

TEST_P(PartialFileOnTheWayOut, FileBeingMadeIsRemoved) {
    const PartialCase& c = GetParam();
    if (c.end == End::sighup && hangupIgnored()) GTEST_SKIP() << "SIGHUP is ignored here";
    ScratchDir dir;
    const std::string partial = dir / ".notes.txt.zuAbC123";
    writeFile(partial, "half a file");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        setExitThrows(false);
        fatalSignalsStart();
        notePartialFile(partial.c_str());
        switch (c.end) {
        case End::sigterm: ::kill(::getpid(), SIGTERM); break;
        case End::sighup: ::kill(::getpid(), SIGHUP); break;
        case End::terminateProgram: terminateProgram(0, nullptr);
        case End::finishedFirst:
            // The write completed: its file is the user's now.
            forgetPartialFile();
            ::kill(::getpid(), SIGTERM);
            break;
        }
        ::pause();
        ::_exit(99);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (c.end == End::terminateProgram) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.end == End::sighup ? SIGHUP : SIGTERM);
    }
    EXPECT_EQ(std::filesystem::exists(partial), c.fileLeft);
}

INSTANTIATE_TEST_SUITE_P(Ends, PartialFileOnTheWayOut,
                         ::testing::Values(PartialCase{End::sigterm, "SIGTERM", false},
                                           PartialCase{End::sighup, "SIGHUP", false},
                                           PartialCase{End::terminateProgram, "terminateProgram", false},
                                           PartialCase{End::finishedFirst, "finishedFirst", true}),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr const char* RESTORE = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1049l";

bool ignoredHere(int sig) {
    struct sigaction now;
    ::sigaction(sig, nullptr, &now);
    return !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN;
}

// What reaches the program: a signal sent by another process, or its own
// abort.
enum class Sender { otherProcess, ownAbort };

struct EndingCase {
    int sig;
    std::string name;
    Sender sender;
    bool rescued;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

std::vector<EndingCase> endingCases() {
    std::vector<EndingCase> cases = {
        {SIGTERM, "SIGTERM", Sender::otherProcess, true},
        {SIGHUP, "SIGHUP", Sender::otherProcess, true},
        {SIGQUIT, "SIGQUIT", Sender::otherProcess, true},
        {SIGUSR1, "SIGUSR1", Sender::otherProcess, true},
        {SIGUSR2, "SIGUSR2", Sender::otherProcess, true},
        {SIGALRM, "SIGALRM", Sender::otherProcess, true},
        {SIGXCPU, "SIGXCPU", Sender::otherProcess, true},
        {SIGVTALRM, "SIGVTALRM", Sender::otherProcess, true},
        {SIGPROF, "SIGPROF", Sender::otherProcess, true},
        {SIGIO, "SIGIO", Sender::otherProcess, true},
        {SIGPWR, "SIGPWR", Sender::otherProcess, true},
        {SIGSTKFLT, "SIGSTKFLT", Sender::otherProcess, true},
        {SIGRTMIN, "SIGRTMIN", Sender::otherProcess, true},
        {SIGRTMAX, "SIGRTMAX", Sender::otherProcess, true},
        // A fault sent from outside says nothing about the program's state.
        {SIGSEGV, "SIGSEGV_sent", Sender::otherProcess, true},
        {SIGABRT, "SIGABRT_sent", Sender::otherProcess, true},
        {SIGSYS, "SIGSYS_sent", Sender::otherProcess, true},
        // Its own abort does: the terminal comes back, nothing is rescued.
        {SIGABRT, "abort", Sender::ownAbort, false},
    };
    return cases;
}

// The rescue the child has to make: a few bytes, through the rescue file.
void rescueSomeText() {
    if (!rescueFileCreate("notes.txt", 0)) return;
    rescueFileWrite("unsaved\n", 8);
    rescueFileFinish();
}

class EndingSignal : public test::PseudoTerminalTest, public ::testing::WithParamInterface<EndingCase> {
protected:
    bool originalModes() {
        struct termios now;
        if (::tcgetattr(slave_, &now) != 0) return false;
        return now.c_iflag == original_.c_iflag && now.c_oflag == original_.c_oflag &&
               now.c_lflag == original_.c_lflag && std::memcmp(now.c_cc, original_.c_cc, sizeof now.c_cc) == 0;
    }
};

TEST_P(EndingSignal, RescuesGivesTheTerminalBackAndEndsAsTheSignalWould) {
    const EndingCase& c = GetParam();
    if (ignoredHere(c.sig)) GTEST_SKIP() << c.name << " is ignored here";
    ScratchDir dir;
    const std::string errors = dir / "stderr.txt";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(master_);
        ::close(ready[0]);
        struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (::chdir(dir.path().c_str()) != 0) ::_exit(97);
        int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(96);
        setExitThrows(false);
        if (!terminalStart(slave_, slave_)) ::_exit(98);
        gridSetSink(ScreenSink::terminal);
        gridReset(25, 0x07);
        gridPut(0, 0, 'E', 0x1E);
        gridFlush();
        setRescueAction(rescueSomeText);
        if (::write(ready[1], "r", 1) != 1) ::_exit(95);
        if (c.sender == Sender::ownAbort) std::abort();
        for (;;) ::pause();
    }
    ::close(ready[1]);
    struct pollfd p = {ready[0], POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 5000), 1);
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    if (c.sender == Sender::otherProcess) ::kill(child, c.sig);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::string output = drain();
    SCOPED_TRACE(testing::Message() << "status " << status << " output " << testing::PrintToString(output));

    // Ended by the signal itself (a sanitizer may end a fault its own way:
    // an exit status of its own, or an abort when it is told to abort).
    bool fault = c.sig == SIGSEGV || c.sig == SIGABRT || c.sig == SIGSYS;
    EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == c.sig) ||
                (fault && WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) ||
                (fault && WIFEXITED(status) && WEXITSTATUS(status) != 0 && WEXITSTATUS(status) < 95));
    // The terminal is back in its own modes, on the main screen.
    EXPECT_TRUE(originalModes());
    std::size_t entered = output.find("\x1b[?1049h");
    ASSERT_NE(entered, std::string::npos);
    EXPECT_NE(output.find(RESTORE, entered), std::string::npos);
    // The text, and the report of where it went, or neither.
    const std::string report = test::readFile(errors);
    if (c.rescued) {
        EXPECT_EQ(test::readFile(dir / "notes.txt.rescue"), "unsaved\n");
        EXPECT_NE(report.find("zu: unsaved text rescued in \"notes.txt.rescue\"\n"), std::string::npos) << report;
    } else {
        EXPECT_FALSE(std::filesystem::exists(dir / "notes.txt.rescue"));
        EXPECT_EQ(report.find("zu: unsaved text"), std::string::npos) << report;
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::ValuesIn(endingCases()),
                         [](const auto& info) { return info.param.name; });

// A pseudo-terminal whose slave side the child treats as its terminal.
class StopAndContinue : public test::PseudoTerminalTest {
protected:
    void TearDown() override {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        test::PseudoTerminalTest::TearDown();
    }
    // What the terminal received within waitMs, or until it holds `until`.
    std::string drain(int waitMs, const char* until = nullptr) {
        std::string got;
        char buf[4096];
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (std::chrono::steady_clock::now() < deadline) {
            struct pollfd p = {master_, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                ssize_t n = ::read(master_, buf, sizeof buf);
                if (n > 0) got.append(buf, static_cast<std::size_t>(n));
            }
            if (until && got.find(until) != std::string::npos) break;
        }
        return got;
    }
    bool lineMode() {
        struct termios now;
        ::tcgetattr(slave_, &now);
        return (now.c_lflag & (ICANON | ECHO)) == (original_.c_lflag & (ICANON | ECHO)) &&
               now.c_iflag == original_.c_iflag;
    }
    // Waits up to three seconds for the child to stop (true); false when it
    // ended or did not stop (a process group no shell could resume ignores
    // a stop).
    bool waitForStop() {
        for (int i = 0; i < 300; ++i) {
            int status = 0;
            pid_t r = ::waitpid(child_, &status, WUNTRACED | WNOHANG);
            if (r == child_ && WIFSTOPPED(status)) return true;
            if (r == child_) {
                child_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    pid_t child_ = -1;
};

TEST_F(StopAndContinue, TerminalGivenBackAndTakenAgainWhileAKeyIsAwaited) {
    child_ = ::fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
        ::close(master_);
        setExitThrows(false);
        if (!terminalStart(slave_, slave_)) ::_exit(98);
        gridSetSink(ScreenSink::terminal);
        gridReset(25, 0x07);
        gridPut(0, 0, 'E', 0x1E);
        setKeyboardInput(slave_);
        int key = keyboardRead();  // flushes, then waits for the key
        terminalRestore();
        ::_exit(key);
    }
    // The editor's screen is up and a key is awaited.
    std::string before = drain(3000, "E");
    ASSERT_NE(before.find("\x1b[?1049h"), std::string::npos);
    ASSERT_NE(before.find('E'), std::string::npos);
    EXPECT_FALSE(lineMode());

    ::kill(child_, SIGTSTP);
    if (!waitForStop()) GTEST_SKIP() << "this process group cannot be stopped";
    std::string atStop = drain(200);
    // Back in the terminal's own modes and on the main screen.
    EXPECT_TRUE(lineMode());
    EXPECT_NE(atStop.find("\x1b[?1049l"), std::string::npos);

    ::kill(child_, SIGCONT);
    // No key is sent: the continuation alone brings the screen back.
    std::string after = drain(10000, "E");
    std::size_t enter = after.find("\x1b[?1049h");
    ASSERT_NE(enter, std::string::npos);
    EXPECT_NE(after.find("\x1b[2J", enter), std::string::npos);
    EXPECT_NE(after.find('E', enter), std::string::npos);
    EXPECT_FALSE(lineMode());

    // And keys work again.
    ASSERT_EQ(::write(master_, "q", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child_, &status, 0), child_);
    child_ = -1;
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 'q');
}

TEST_F(StopAndContinue, StopWhileACommandHasTheTerminalLeavesItAlone) {
    child_ = ::fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
        ::close(master_);
        if (!terminalStart(slave_, slave_)) ::_exit(98);
        terminalSuspend();  // a command runs in the terminal's own mode
        ::raise(SIGTSTP);
        // Continued: the command still has the terminal.
        ::_exit(terminalActive() ? 1 : 0);
    }
    if (!waitForStop()) GTEST_SKIP() << "this process group cannot be stopped";
    EXPECT_TRUE(lineMode());
    drain(200);  // the start and the suspension
    ::kill(child_, SIGCONT);
    int status = 0;
    ASSERT_EQ(::waitpid(child_, &status, 0), child_);
    child_ = -1;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(lineMode());
    // Nothing of the editor's screen was put up again.
    EXPECT_EQ(drain(200).find("\x1b[?1049h"), std::string::npos);
}

}  // namespace
}  // namespace zu
