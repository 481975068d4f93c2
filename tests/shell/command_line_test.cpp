// The command line: "--" before file names that look like options, and
// --help and --version answered by the real program without taking the
// terminal.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "harness/session.h"
#include "linecmd/file_list.h"
#include "text/key_table.h"

namespace zu::test {
namespace {

TEST(CommandLine, DoubleDashEndsTheOptions) {
    struct Case {
        std::vector<std::string> args;
        const char* file;
        const char* pending;
        int cursorLine;
    };
    const Case cases[] = {
        {{"--", "-file"}, "-file", "", 0},
        {{"--", "+x", "-file"}, "+x", "", 0},
        {{"+2", "--", "+x"}, "+x", "2G", 1},
        {{"--", "--help"}, "--help", "", 0},
        // Only the first "--" ends the options; a second is a name.
        {{"--", "--", "-file"}, "--", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        Session session(c.args, {{"-file", "dash 1\ndash 2\n"}, {"+x", "plus 1\nplus 2\n"}});
        EXPECT_STREQ(currentFileName, c.file);
        EXPECT_STREQ(pendingStartCommand, c.pending);
        EXPECT_EQ(session.cursorLine(), c.cursorLine);
        EXPECT_EQ(keyTableCount(fileList), static_cast<std::int16_t>(c.args.size() - (c.pending[0] ? 2 : 1)));
    }
    // The file is edited and written under its own name.
    Session session({"--", "-file"}, {{"-file", "dash 1\r\n"}});
    EXPECT_EQ(session.line(0), "dash 1");
    session.keys("x:w\r");
    EXPECT_EQ(session.file("-file"), "ash 1\r\n");
}

TEST(CommandLine, DoubleDashAloneStillAsksForNames) {
    Session session({"--"}, {{"b.txt", "bee\n"}});
    EXPECT_NE(session.row(23).find("Enter file name(s):"), std::string::npos);
    session.keys("b.txt\r");
    EXPECT_STREQ(currentFileName, "b.txt");
}

// The program run on a pseudo-terminal of its own, as from a shell.
struct ProgramRun {
    bool ended = false;  // on its own, not stopped by the test
    int status = -1;
    std::string output;
    bool modesKept = false;
};

ProgramRun runOnTerminal(const std::vector<std::string>& args) {
    ProgramRun run;
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return run;
    int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    if (slave < 0) return run;
    struct winsize size = {};
    size.ws_row = 25;
    size.ws_col = 80;
    ::ioctl(slave, TIOCSWINSZ, &size);
    struct termios before;
    ::tcgetattr(slave, &before);

    pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        ::dup2(slave, 2);
        ::close(master);
        std::vector<char*> argv;
        std::string program = ZU_BINARY;
        argv.push_back(program.data());
        std::vector<std::string> copies = args;
        for (std::string& arg : copies) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // The program that only answers never waits for a key; one that
    // started the editor would, and is stopped after a while.
    char buffer[4096];
    for (int idle = 0; idle < 40;) {
        struct pollfd p = {master, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) {
            int status;
            if (::waitpid(child, &status, WNOHANG) == child) {
                run.status = status;
                run.ended = true;
                child = -1;
                break;
            }
            ++idle;
            continue;
        }
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &run.status, 0);
    }
    // Whatever is still in the terminal's queue.
    for (;;) {
        struct pollfd p = {master, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) break;
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    struct termios after;
    ::tcgetattr(slave, &after);
    run.modesKept = after.c_lflag == before.c_lflag && after.c_iflag == before.c_iflag &&
                    after.c_oflag == before.c_oflag && std::memcmp(after.c_cc, before.c_cc, sizeof after.c_cc) == 0;
    ::close(slave);
    ::close(master);
    return run;
}

TEST(CommandLine, HelpAndVersionAnswerWithoutTakingTheTerminal) {
    struct Case {
        const char* option;
        const char* text;
    };
    const Case cases[] = {
        {"--help", "Usage: zu [+command] [--] [file ...]"},
        {"--version", "zu Version 1.0 -- released 20 December 2026\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        ProgramRun run = runOnTerminal({c.option});
        ASSERT_TRUE(run.ended && WIFEXITED(run.status)) << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        EXPECT_NE(run.output.find(c.text), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "escape sequences written";
        EXPECT_TRUE(run.modesKept);
    }
    // Without the option the editor takes the terminal: the same check
    // sees it (the alternate screen, the raw mode the program is in).
    ProgramRun editor = runOnTerminal({"--", "--help"});
    EXPECT_FALSE(editor.ended);
    EXPECT_NE(editor.output.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace zu::test
