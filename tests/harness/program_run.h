// A built program run as a test runs it, and what the run left: with
// standard input from /dev/null and its standard output and error caught
// (runProgram), or on a pseudo-terminal of its own of 25 rows by 80
// columns, as from a shell (runOnTerminal). Nothing of the editor comes in
// here: the eolfix tests use it too.
#pragma once
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/scratch_dir.h"

extern char** environ;

namespace zu::test {

struct ProgramRun {
    bool ended = false;      // it ended on its own, not stopped by the runner
    int status = -1;         // its exit status; -1 when a signal ended it or it never ran
    std::string out;         // standard output; on a terminal, all the terminal received
    std::string err;         // standard error; on a terminal it goes with out
    bool modesKept = false;  // on a terminal: the terminal's modes are as they were before
};

namespace detail {

inline std::vector<char*> argumentVector(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

inline int exitStatus(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

inline std::string contentOf(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace detail

// Runs program with args to its end.
inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args) {
    ScratchDir capture("zu-run");
    if (capture.path().empty()) {
        ADD_FAILURE() << "no directory to catch the output of " << program;
        return {};
    }
    const std::string outPath = capture / "stdout";
    const std::string errPath = capture / "stderr";
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv = detail::argumentVector(words);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return {};
    }
    int waitStatus = 0;
    if (::waitpid(pid, &waitStatus, 0) != pid) {
        ADD_FAILURE() << "waitpid failed";
        return {};
    }
    ProgramRun run;
    run.ended = true;
    run.status = detail::exitStatus(waitStatus);
    run.out = detail::contentOf(outPath);
    run.err = detail::contentOf(errPath);
    return run;
}

// Runs program with args on a terminal of its own. A program that only
// answers never waits for a key; one that takes the terminal and waits
// (the editor) is stopped after a while, and has not ended.
inline ProgramRun runOnTerminal(const std::string& program, const std::vector<std::string>& args) {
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

    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv = detail::argumentVector(words);
    pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        ::dup2(slave, 2);
        ::close(master);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    char buffer[4096];
    for (int idle = 0; idle < 40;) {
        struct pollfd p = {master, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) {
            int waitStatus;
            if (::waitpid(child, &waitStatus, WNOHANG) == child) {
                run.status = detail::exitStatus(waitStatus);
                run.ended = true;
                child = -1;
                break;
            }
            ++idle;
            continue;
        }
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        run.out.append(buffer, static_cast<std::size_t>(n));
    }
    if (child > 0) {
        ::kill(child, SIGKILL);
        int waitStatus;
        ::waitpid(child, &waitStatus, 0);
    }
    // Whatever is still in the terminal's queue.
    for (;;) {
        struct pollfd p = {master, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) break;
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        run.out.append(buffer, static_cast<std::size_t>(n));
    }
    struct termios after;
    ::tcgetattr(slave, &after);
    run.modesKept = after.c_lflag == before.c_lflag && after.c_iflag == before.c_iflag &&
                    after.c_oflag == before.c_oflag && std::memcmp(after.c_cc, before.c_cc, sizeof after.c_cc) == 0;
    ::close(slave);
    ::close(master);
    return run;
}

}  // namespace zu::test
