#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/break_signal.h"
#include "platform/files.h"
#include "platform/platform_test_hooks.h"
#include "platform/process.h"
#include "platform_test_support.h"

namespace zu {
namespace {

using test::readFile;
using test::ScopedEnv;
using test::ScratchDir;
using test::WorkingDirectory;

TEST(RunCommand, ResultIsZeroWheneverTheInterpreterRanTheCommand) {
    ScopedEnv noComspec("COMSPEC", nullptr);
    ScratchDir dir;
    WorkingDirectory cwd(dir.path());
    EXPECT_EQ(runCommandLine("echo ran > out.txt; exit 3"), 0);
    EXPECT_EQ(readFile("out.txt"), "ran\n");
    EXPECT_EQ(runCommandLine("false"), 0);
}

// The interpreter's own answer that it could not run the command is a
// command that could not be run, not one that ran and failed.
TEST(RunCommand, CommandTheInterpreterCannotRunIsReportedWithItsAnswer) {
    ScopedEnv noComspec("COMSPEC", nullptr);
    ScratchDir dir;
    WorkingDirectory cwd(dir.path());
    test::writeFile("notexec", "echo hi\n");
    ::chmod("notexec", 0644);
    EXPECT_EQ(runCommandLine("no-such-command-anywhere 2>/dev/null"), COMMAND_NOT_FOUND);
    EXPECT_EQ(runCommandLine("./notexec 2>/dev/null"), COMMAND_NOT_EXECUTABLE);
}

TEST(RunCommand, RedirectionWorksAsOnTheCommandLine) {
    ScopedEnv noComspec("COMSPEC", nullptr);
    ScratchDir dir;
    WorkingDirectory cwd(dir.path());
    test::writeFile("pzutemp1.pzu", "b\na\n");
    EXPECT_EQ(runCommandLine("sort < pzutemp1.pzu > pzutemp2.pzu"), 0);
    EXPECT_EQ(readFile("pzutemp2.pzu"), "a\nb\n");
}

TEST(RunCommand, InterpreterFromComspec) {
    ScratchDir dir;
    WorkingDirectory cwd(dir.path());
    // An interpreter of our own that records how it was called.
    test::writeFile("interp", "#!/bin/sh\nprintf '%s|' \"$@\" > args.txt\n");
    ::chmod("interp", 0755);
    std::string interp = dir / "interp";
    ScopedEnv comspec("COMSPEC", interp.c_str());
    EXPECT_EQ(runCommandLine("dir *.c"), 0);
    EXPECT_EQ(readFile("args.txt"), "-c|dir *.c|");
}

TEST(RunCommand, MissingInterpreterIsReported) {
    ScopedEnv comspec("COMSPEC", "/nonexistent/COMMAND.COM");
    EXPECT_NE(runCommandLine("echo hello"), 0);
    ScratchDir dir;
    test::writeFile(dir / "notexec", "#!/bin/sh\n");
    std::string notExecutable = dir / "notexec";
    ScopedEnv comspec2("COMSPEC", notExecutable.c_str());
    EXPECT_NE(runCommandLine("true"), 0);
}

TEST(RunCommand, CtrlCBelongsToTheCommand) {
    ScopedEnv noComspec("COMSPEC", nullptr);
    ScratchDir dir;
    WorkingDirectory cwd(dir.path());
    breakSignalStart();
    breakClear();
    // Ctrl-C reaches the whole foreground group: here the editor (our
    // parent) and the command itself. The command dies of it...
    EXPECT_EQ(runCommandLine("kill -INT $PPID; kill -INT $$; echo survived > out.txt"), 0);
    EXPECT_FALSE(fileExists("out.txt"));
    // ...while the editor ignored it and has no break left over.
    EXPECT_FALSE(breakPending());
    // Afterwards Ctrl-C is the editor's break again.
    std::raise(SIGINT);
    EXPECT_TRUE(breakPending());
    breakClear();
}

}  // namespace
}  // namespace zu
