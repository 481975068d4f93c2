// The command line: "--" before file names that look like options, and
// --help and --version answered by the real program without taking the
// terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/program_run.h"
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
        ProgramRun run = runOnTerminal(ZU_BINARY, {c.option});
        ASSERT_TRUE(run.ended && run.status >= 0) << run.out;
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(c.text), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "escape sequences written";
        EXPECT_TRUE(run.modesKept);
    }
    // Without the option the editor takes the terminal: the same check
    // sees it (the alternate screen, the raw mode the program is in).
    ProgramRun editor = runOnTerminal(ZU_BINARY, {"--", "--help"});
    EXPECT_FALSE(editor.ended);
    EXPECT_NE(editor.out.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace zu::test
