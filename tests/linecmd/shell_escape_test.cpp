// The shell escape (:!, :sh and :shell) with its prompt loop, the automatic
// write before it, its failure message and the screen it gives back; the
// memory reports :he and :cl. Commands run through /bin/sh; the headless
// screen shows what the DOS console showed.
#include <gtest/gtest.h>

#include "edit/edit_test_support.h"
#include "edit/registers.h"
#include "line_command_support.h"
#include "platform/platform_test_support.h"
#include "platform/screen_grid.h"
#include "console/console.h"
#include "shell/command_loop.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

const std::string PROMPT = "Enter Command or Hit Return to Continue";
const Lines TEXT{"one", "two", "three"};

// The lowest row that shows text at its start (earlier prompts scroll up
// above the latest), or -1.
int rowStarting(const Session& s, const std::string& text) {
    for (int r = 24; r >= 0; --r)
        if (s.row(r).rfind(text, 0) == 0) return r;
    return -1;
}

struct ShellSession {
    ScopedEnv noComspec{"COMSPEC", nullptr};
    EditSession edit;
    Session& s;
    explicit ShellSession(const Lines& lines = TEXT) : edit(lines), s(edit.session) {}
    int bellsAfter(const std::string& keys) { return edit.bellsAfter(keys); }
};

struct EscapeCase {
    const char* name;
    std::string keys;       // the line command and whatever is typed at the first prompt
    std::string shownFirst;  // the command shown before the first prompt, "" for none
};

// Every form runs the command, prompts again, runs what is typed, and ends
// at an empty line with the window drawn again.
TEST(ShellEscape, RunsCommandsUntilAnEmptyLine) {
    const std::vector<EscapeCase> cases = {
        {":! with a command runs it first", ":!echo hi > out.txt\r", "echo hi > out.txt"},
        {":! keeps the blanks of its text", ":!  echo hi > out.txt\r", "  echo hi > out.txt"},
        {":sh prompts at once", ":sh\recho hi > out.txt\r", ""},
        {":shell is :sh", ":shell\recho hi > out.txt\r", ""},
        {":! alone is :sh", ":!\recho hi > out.txt\r", ""},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellSession sh;
        Session& s = sh.s;
        EXPECT_EQ(sh.bellsAfter(c.keys), 0);
        EXPECT_EQ(s.file("out.txt"), "hi\n");
        if (!c.shownFirst.empty()) {
            EXPECT_NE(rowStarting(s, c.shownFirst), -1);
        }
        // The prompt is highlighted; what is typed goes on the row below it.
        int promptRow = rowStarting(s, PROMPT);
        ASSERT_NE(promptRow, -1);
        EXPECT_EQ(s.attribute(0, promptRow), 0x70);
        EXPECT_EQ(s.cursorScreenRow(), promptRow + 1);
        EXPECT_EQ(screenGrid.cursorShape, CursorShape::underline);

        s.keys("echo two >> out.txt\r");
        EXPECT_EQ(s.file("out.txt"), "hi\ntwo\n");
        EXPECT_EQ(rowStarting(s, PROMPT), 23);

        EXPECT_EQ(sh.bellsAfter("\r"), 0);
        EXPECT_EQ(rowStarting(s, PROMPT), -1);
        EXPECT_EQ(s.row(0).substr(0, 3), "one");
        EXPECT_EQ(s.row(2).substr(0, 5), "three");
        EXPECT_EQ(s.lines(), TEXT);
    }
}

struct FailureCase {
    const char* name;
    const char* comspec;  // null: unset
    std::string command;
    const char* number;
};

// A command that could not be run shows the message with the number and
// the prompt comes again; the escape itself succeeds.
TEST(ShellEscape, CommandThatCannotRunShowsItsNumber) {
    const std::vector<FailureCase> cases = {
        {"no command of that name", nullptr, "no-such-command-zu 2>/dev/null", "(127)"},
        {"not executable", nullptr, "./notexec 2>/dev/null", "(126)"},
        {"no interpreter", "/nonexistent/COMMAND.COM", "echo hi > out.txt", "(-1)"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellSession sh;
        ScopedEnv comspec("COMSPEC", c.comspec);
        Session& s = sh.s;
        s.writeFile("notexec", "echo hi\n");
        EXPECT_EQ(sh.bellsAfter(":!" + c.command + "\r"), 0);
        int failure = rowStarting(s, std::string("Not enough memory or can't find COMMAND.COM ") + c.number);
        EXPECT_NE(failure, -1) << screenText(s);
        EXPECT_GT(rowStarting(s, PROMPT), failure);
        EXPECT_FALSE(s.fileExists("out.txt"));
        EXPECT_EQ(sh.bellsAfter("\r"), 0);
    }
    // A command that ran and failed is no failure of the escape.
    ShellSession sh;
    sh.s.keys(":!false\r");
    EXPECT_EQ(rowStarting(sh.s, "Not enough memory"), -1);
    EXPECT_EQ(sh.bellsAfter("\r"), 0);
}

// With aw on, a changed buffer is written before the first command; when
// that write fails, no command runs.
TEST(ShellEscape, AutowriteComesFirst) {
    struct AutowriteCase {
        const char* name;
        std::string setup;
        bool diskFull;
        std::string copied;  // what the command found in the file
        int bells;
    };
    const std::vector<AutowriteCase> cases = {
        {"aw on writes the change", ":se aw\rx", false, "ne\r\ntwo\r\nthree\r\n", 0},
        {"aw off leaves the file", ":se noaw\rx", false, "one\ntwo\nthree\n", 0},
        {"aw on, nothing changed", ":se aw\r", false, "one\ntwo\nthree\n", 0},
        {"aw on and the write fails", ":se aw\rx", true, "", 1},
    };
    for (const AutowriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv noComspec("COMSPEC", nullptr);
        FreshFileCommands disk;
        Session s({"a.txt"}, {{"a.txt", textOf(TEXT)}});
        s.keys(c.setup);
        if (c.diskFull) failWritesAfter(0);
        int bells = s.bells();
        s.keys(":!cat a.txt > copy.txt\r");
        EXPECT_EQ(s.bells() - bells, c.bells);
        if (c.bells) {
            EXPECT_FALSE(s.fileExists("copy.txt"));
            EXPECT_NE(s.messageLine(), "");
            EXPECT_EQ(rowStarting(s, PROMPT), -1);
            continue;
        }
        EXPECT_EQ(s.file("copy.txt"), c.copied);
        s.keys("\r");
    }
}

// The commands see the colours the user had and the normal cursor; the
// editor's own come back afterwards.
TEST(ShellEscape, ColoursAndCursorAreGivenBack) {
    ShellSession sh;
    Session& s = sh.s;
    s.keys(":se co=white on blue\r:se cu=box\r");
    const std::uint8_t editorColours = colourAttribute(*currentColours);
    ASSERT_NE(editorColours, colourAttribute(*startColours));
    EXPECT_EQ(s.attribute(0, 0), editorColours);
    EXPECT_EQ(screenGrid.cursorShape, CursorShape::block);

    s.keys(":!echo\r");
    int shown = rowStarting(s, "echo");
    ASSERT_NE(shown, -1);
    EXPECT_EQ(s.attribute(0, shown), colourAttribute(*startColours));
    EXPECT_EQ(screenGrid.cursorShape, CursorShape::underline);

    EXPECT_EQ(sh.bellsAfter("\r"), 0);
    EXPECT_EQ(colourAttribute(*currentColours), editorColours);
    EXPECT_EQ(s.attribute(0, 0), editorColours);
    EXPECT_EQ(s.row(0).substr(0, 3), "one");
    EXPECT_EQ(screenGrid.cursorShape, CursorShape::block);
}

TEST(MemoryReport, HeShowsTheAvailableHeap) {
    for (const char* word : {"he", "heap"}) {
        SCOPED_TRACE(word);
        ShellSession sh;
        EXPECT_EQ(sh.bellsAfter(std::string(":") + word + "\r"), 0);
        EXPECT_EQ(sh.s.messageLine(), "Avail heap = " + std::to_string(availableHeap()) + " bytes");
        EXPECT_EQ(sh.s.attribute(0, 24), colourAttribute(*currentColours));
    }
}

// After cl every register is empty, u and . do nothing and no put puts
// anything; the memory the registers held is free again.
TEST(MemoryReport, ClEmptiesEveryRegisterAndForgetsUndoAndRepeat) {
    ShellSession sh(Lines{"one", "two", "three", "four"});
    Session& s = sh.s;
    s.keys("\"ayyj\"byyjdd");
    ASSERT_EQ(s.lines(), (Lines{"one", "two", "four"}));
    ASSERT_NE(lastCommand[0], '\0');
    std::int32_t before = availableHeap();

    EXPECT_EQ(sh.bellsAfter(":cl\r"), 0);
    EXPECT_EQ(s.messageLine(), "Aux buffers cleared; Avail heap = " + std::to_string(availableHeap()) + " bytes");
    EXPECT_GT(availableHeap(), before);
    EXPECT_EQ(unnamedRegister->lineCount, 0);
    EXPECT_EQ(insertRegister->lineCount, 0);
    for (Register* reg : namedRegisters) EXPECT_EQ(reg->lineCount, 0);
    EXPECT_EQ(undoFields(), NOTHING_TO_UNDO);
    EXPECT_EQ(lastCommand[0], '\0');

    for (const char* keys : {"u", ".", "p", "\"ap", "\"bP"}) {
        SCOPED_TRACE(keys);
        s.keys(keys);
        EXPECT_EQ(s.lines(), (Lines{"one", "two", "four"}));
    }
}

}  // namespace
}  // namespace zu::test
