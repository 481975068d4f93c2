/*
 * Drives the terminal layer against a pseudo-terminal: the code under test sets modes and writes
 * on slave_, and drain() hands back the bytes an emulator would receive. The expectations depend
 * on drain() returning just what was written since the previous call, so the order of flushes and
 * drains matters. Two tests run start, flush, suspend, resume, resize and restore in the test
 * process itself. The parameterized one forks a child that starts the terminal and then ends in a
 * given way, while the parent checks the wait status, the output and the modes left behind.
 */
#include <gtest/gtest.h>

#include "harness/pseudo_terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/platform_test_hooks.h"
#include "platform/program.h"
#include "platform/screen_grid.h"
#include "platform/terminal.h"

namespace zu {
namespace {

// In order: attributes reset, default cursor shape, cursor shown, line wrap on, alternate screen
// left. Suspend and restore are compared with it as a whole, so a changed order or an added
// sequence has to be made here too.
constexpr const char* RESTORE = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1049l";

// A pseudo-terminal: the editor's side (slave) and the side a terminal
// emulator would read (master).
class PseudoTerminal : public test::PseudoTerminalTest {
protected:
    void TearDown() override {
        // A failed ASSERT can leave a test with the terminal still active, so it is put back here
        // before the base class takes its turn. After a test that has already restored, the call
        // does nothing more.
        terminalRestore();
        test::PseudoTerminalTest::TearDown();
    }
    // The fields are compared one by one, not the whole struct, so padding and line speeds do not
    // count. A failed ASSERT here leaves this helper only; the calling test goes on.
    void expectOriginalModes() {
        struct termios now;
        ASSERT_EQ(::tcgetattr(slave_, &now), 0);
        EXPECT_EQ(now.c_iflag, original_.c_iflag);
        EXPECT_EQ(now.c_oflag, original_.c_oflag);
        EXPECT_EQ(now.c_cflag, original_.c_cflag);
        EXPECT_EQ(now.c_lflag, original_.c_lflag);
        EXPECT_EQ(std::memcmp(now.c_cc, original_.c_cc, sizeof now.c_cc), 0);
    }
};

TEST_F(PseudoTerminal, EditorModesWhileActiveAndTheOriginalAfterwards) {
    ASSERT_TRUE(terminalStart(slave_, slave_));
    EXPECT_TRUE(terminalActive());
    struct termios raw;
    ASSERT_EQ(::tcgetattr(slave_, &raw), 0);
    // Input arrives unbuffered and without echo, but ISIG stays on so that Ctrl-C (3) still raises
    // SIGINT, while the quit and suspend keys are disabled. Without ICRNL Enter stays a carriage
    // return, and without IXON Ctrl-S and Ctrl-Q arrive as input.
    EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | IEXTEN));
    EXPECT_TRUE(raw.c_lflag & ISIG);
    EXPECT_FALSE(raw.c_iflag & (ICRNL | IXON));
    EXPECT_EQ(raw.c_cc[VINTR], 3);
    EXPECT_EQ(raw.c_cc[VQUIT], _POSIX_VDISABLE);
    EXPECT_EQ(raw.c_cc[VSUSP], _POSIX_VDISABLE);
    EXPECT_NE(drain().find("\x1b[?1049h"), std::string::npos);

    gridReset(25, 0x07);
    ScreenGrid grid = screenGrid;
    // Cells count from 0 and the terminal from 1, so row 2, column 3 is addressed as "3;4H".
    // Attribute 0x70 comes out as reverse video, "0;7m".
    grid.cells[2][3] = {'Z', 0x70};
    terminalFlush(grid);
    std::string first = drain();
    EXPECT_NE(first.find("\x1b[2J"), std::string::npos);  // the first flush paints it all
    EXPECT_NE(first.find("\x1b[3;4H\x1b[0;7mZ"), std::string::npos);
    // Nothing has changed since the last flush, so nothing is written.
    terminalFlush(grid);
    EXPECT_EQ(drain(), "");

    // A command runs in the terminal's own mode, on the main screen.
    terminalSuspend();
    EXPECT_FALSE(terminalActive());
    expectOriginalModes();
    EXPECT_EQ(drain(), RESTORE);
    // A flush while suspended must stay silent, or it would draw over the command's output.
    terminalFlush(grid);
    EXPECT_EQ(drain(), "");
    terminalResume();
    EXPECT_TRUE(terminalActive());
    EXPECT_NE(drain().find("\x1b[?1049h"), std::string::npos);
    // The grid is the same as before the suspension, yet it has to be sent again, because the
    // screen no longer shows it.
    terminalFlush(grid);
    EXPECT_NE(drain().find("Z"), std::string::npos);  // the whole grid again

    terminalRestore();
    EXPECT_FALSE(terminalActive());
    expectOriginalModes();
    EXPECT_EQ(drain(), RESTORE);
    terminalRestore();  // a second time does nothing
    EXPECT_EQ(drain(), "");
}

TEST_F(PseudoTerminal, TerminalSmallerThanTheGridShowsTheNoticeAndGrowingBackRepaints) {
    ASSERT_TRUE(terminalStart(slave_, slave_));
    gridReset(25, 0x07);
    ScreenGrid grid = screenGrid;
    // In a terminal of 10 rows and 20 columns Q would lie outside and W inside. W missing from the
    // output therefore shows that the grid is replaced by the notice, not clipped.
    grid.cells[20][70] = {'Q', 0x07};
    grid.cells[5][5] = {'W', 0x07};
    terminalFlush(grid);
    drain();
    // std::raise returns only after the handler has run, so the flush that follows a call already
    // sees the new size.
    auto resize = [&](unsigned short rows, unsigned short cols) {
        struct winsize ws = {};
        ws.ws_row = rows;
        ws.ws_col = cols;
        ASSERT_EQ(::ioctl(slave_, TIOCSWINSZ, &ws), 0);
        std::raise(SIGWINCH);  // not our controlling terminal: send it ourselves
    };
    resize(10, 20);
    terminalFlush(grid);
    std::string notice = drain();
    EXPECT_NE(notice.find("\x1b[2J"), std::string::npos);
    // This text is exactly 20 characters long and fills the row; the "zu" after it would begin in
    // column 21.
    EXPECT_NE(notice.find("Terminal too small: "), std::string::npos);
    EXPECT_EQ(notice.find("Terminal too small: zu"), std::string::npos) << "cut to the 20 columns";
    EXPECT_EQ(notice.find('W'), std::string::npos) << "no part of the screen is drawn";
    // Taking the signal clears it, so one resize is reported once. The flush before has not used
    // it up.
    EXPECT_TRUE(terminalTakeSizeSignal());
    EXPECT_FALSE(terminalTakeSizeSignal());
    terminalFlush(grid);
    EXPECT_EQ(drain(), "") << "the notice is written once";
    resize(25, 80);
    terminalFlush(grid);
    std::string repaint = drain();
    EXPECT_NE(repaint.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(repaint.find('W'), std::string::npos);
    EXPECT_NE(repaint.find('Q'), std::string::npos);
}

enum class WayOut { terminateProgram, plainExit, sigterm, sighup, abortCall, segfault };

struct WayOutCase {
    WayOut way;
    const char* name;
};

class RestoredOnEveryWayOut : public PseudoTerminal, public ::testing::WithParamInterface<WayOutCase> {};

// Raising a signal or faulting might return, for instance when the signal is ignored. Control then
// reaches _exit(99), a status that tells the parent the child survived.
[[noreturn]] void leave(WayOut way) {
    switch (way) {
    // The literal is split because "b" is a hex digit and would otherwise join the \x02 escape.
    // The bytes 2 and 1 turn the highlight on and off, as the expected output shows.
    case WayOut::terminateProgram: terminateProgram(0, "\x02" "bye" "\x01");
    case WayOut::plainExit: std::exit(0);
    case WayOut::sigterm: std::raise(SIGTERM); break;
    case WayOut::sighup: std::raise(SIGHUP); break;
    case WayOut::abortCall: std::abort();
    case WayOut::segfault: {
        // Reading the address from a volatile keeps the compiler from working out the bad store in
        // advance and dropping it.
        volatile std::uintptr_t address = 8;
        *reinterpret_cast<volatile int*>(address) = 1;
        break;
    }
    }
    ::_exit(99);
}

TEST_P(RestoredOnEveryWayOut, TerminalModesAndScreenComeBack) {
    const WayOutCase& c = GetParam();
    if (c.way == WayOut::sighup) {
        // A null new action only queries. sa_handler is meaningful only without SA_SIGINFO, hence
        // the test of the flag first. An ignored signal is inherited through fork, so the child
        // would outlive it.
        struct sigaction hup;
        ::sigaction(SIGHUP, nullptr, &hup);
        // Run under nohup: the editor leaves an ignored hangup ignored.
        if (!(hup.sa_flags & SA_SIGINFO) && hup.sa_handler == SIG_IGN) GTEST_SKIP() << "SIGHUP is ignored here";
    }
    // The child must never leave this block, or it would run the remaining tests a second time.
    // Its failed expectations would not reach the parent, so it reports through its exit status.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The abort and the fault would otherwise leave core files where these are enabled.
        // Standard output is pointed at slave_ so that text printed there is drained by the parent
        // as well.
        struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::dup2(slave_, STDOUT_FILENO);
        int quiet = ::open("/dev/null", O_WRONLY);  // a sanitizer's report of the fault
        if (quiet >= 0) ::dup2(quiet, STDERR_FILENO);
        setExitThrows(false);
        if (!terminalStart(slave_, slave_)) ::_exit(98);
        gridSetSink(ScreenSink::terminal);
        gridPut(0, 0, 'E', 0x1E);
        gridFlush();
        leave(c.way);
    }
    int status = 0;
    // The parent reads only after the child has ended, so the child's whole output must fit the
    // pseudo-terminal's buffer, or both would wait forever.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::string output = drain();
    SCOPED_TRACE(testing::Message() << "status " << status << " output " << testing::PrintToString(output));
    // Modes belong to the terminal, not to a process, so the parent sees what the child left.
    expectOriginalModes();
    std::size_t restoredAt = output.rfind(RESTORE);
    ASSERT_NE(restoredAt, std::string::npos) << c.name;
    // A missing sequence gives npos, the largest value, and fails here too.
    EXPECT_LT(output.find("\x1b[?1049h"), restoredAt);
    switch (c.way) {
    case WayOut::terminateProgram:
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The message comes after the restoration, highlighted.
        EXPECT_NE(output.find("\x1b[0;7mbye\x1b[0m", restoredAt), std::string::npos);
        break;
    case WayOut::plainExit:
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        break;
    case WayOut::sigterm:
    case WayOut::sighup:
    case WayOut::abortCall: {
        // Restoring must not swallow the signal: the parent still has to see the child killed by
        // the very one it was sent.
        int expected = c.way == WayOut::sigterm ? SIGTERM : c.way == WayOut::sighup ? SIGHUP : SIGABRT;
        ASSERT_TRUE(WIFSIGNALED(status)) << c.name;
        EXPECT_EQ(WTERMSIG(status), expected);
        break;
    }
    case WayOut::segfault:
        // Killed by the fault, or ended by a sanitizer's report of it.
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0 &&
                                            WEXITSTATUS(status) != 99));
        break;
    }
    // The restoration is written once.
    EXPECT_EQ(output.find(RESTORE), restoredAt);
}

// The name field becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, RestoredOnEveryWayOut,
                         ::testing::Values(WayOutCase{WayOut::terminateProgram, "terminateProgram"},
                                           WayOutCase{WayOut::plainExit, "exit"},
                                           WayOutCase{WayOut::sigterm, "SIGTERM"},
                                           WayOutCase{WayOut::sighup, "SIGHUP"},
                                           WayOutCase{WayOut::abortCall, "abort"},
                                           WayOutCase{WayOut::segfault, "segfault"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zu
