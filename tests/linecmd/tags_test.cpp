// The tag jump: ta, tag, tag! and ^], against tags files written by the
// system's ctags and by hand, with every message and the rules for
// changed buffers.
#include <cstdio>
#include <cstdlib>

#include "line_command_support.h"
#include "linecmd/search.h"
#include "linecmd/file_list.h"
#include "options/option_values.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

const char* const NO_WRITE = "No write since last change -- (\":e!\" or \":tag!\" overrides)";

bool haveCtags() { return std::system("command -v ctags >/dev/null 2>&1") == 0; }

// Runs the system's ctags over files in the session's directory.
bool runCtags(const Session& session, const std::string& files) {
    std::string command = "cd '" + session.directory() + "' && ctags " + files + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Puts the cursor on the first occurrence of text in the buffer.
void cursorOn(Session& session, const std::string& text) {
    for (int n = 0; n < session.lineCount(); ++n) {
        std::size_t col = session.line(n).find(text);
        if (col == std::string::npos) continue;
        session.keys(std::to_string(n + 1) + "G0" + (col > 0 ? std::to_string(col) + "l" : ""));
        ASSERT_EQ(session.cursorLine(), n);
        ASSERT_EQ(session.cursorColumn(), static_cast<int>(col));
        return;
    }
    FAIL() << "no " << text << " in the buffer";
}

// A small C program of two files; the function main calls is defined in
// the second, below a declaration and a comment that name it too.
const std::string MAIN_C = lf({
    "#include <stdio.h>",
    "int helper(int n);",
    "",
    "int main(void)",
    "{",
    "    return helper(2) + tally;",
    "}",
});
const std::string HELPER_C = lf({
    "/* helper doubles n; see main */",
    "int helper(int n);",
    "static const char *sep = \"a/b\\\\c\";",
    "int tally;",
    "",
    "int helper(int n)",
    "{",
    "    return n * 2;",
    "}",
});

struct CtagsTree : ::testing::Test {
    FreshFileCommands fresh;
    Session session{{"main.c"}, {{"main.c", MAIN_C}, {"helper.c", HELPER_C}}};
    void SetUp() override {
        if (!haveCtags()) GTEST_SKIP() << "ctags is not installed";
        ASSERT_TRUE(runCtags(session, "main.c helper.c"));
        // The file has the header lines and extension fields of the format.
        ASSERT_NE(session.file("tags").find("!_TAG_"), std::string::npos);
        ASSERT_NE(session.file("tags").find(";\"\t"), std::string::npos);
    }
};

TEST_F(CtagsTree, CtrlBracketOnACallOpensTheDefinition) {
    cursorOn(session, "helper(2)");
    session.keys("\x1d");
    EXPECT_STREQ(currentFileName, "helper.c");
    EXPECT_STREQ(alternateFileName, "main.c");
    // The definition, not the declaration or the comment above it.
    EXPECT_EQ(session.cursorLine(), 5);
    EXPECT_EQ(session.cursorColumn(), 0);
    EXPECT_EQ(session.line(5), "int helper(int n)");
    EXPECT_EQ(session.messageLine().substr(0, 28), "\"helper.c\" line 6 of 9 --66%");
    // ^] in the middle of a word looks up the rest of it, back at the start.
    session.keys("\x1e");
    cursorOn(session, "ally;");
    int bells = session.bells();
    session.keys("\x1d");
    EXPECT_EQ(session.bells(), bells + 1);
    EXPECT_EQ(session.messageLine(), "No match to label in tag file");
    EXPECT_STREQ(currentFileName, "main.c");
    EXPECT_EQ(session.cursorColumn(), 23);
}

TEST_F(CtagsTree, PatternsWithSlashesAndBackslashesFindTheirLine) {
    EXPECT_FALSE(commandFails(session, "ta sep"));
    EXPECT_STREQ(currentFileName, "helper.c");
    EXPECT_EQ(session.cursorLine(), 2);
    EXPECT_FALSE(commandFails(session, "ta main"));
    EXPECT_STREQ(currentFileName, "main.c");
    EXPECT_EQ(session.cursorLine(), 3);
    EXPECT_FALSE(commandFails(session, "tag tally"));
    EXPECT_EQ(session.cursorLine(), 3);
    EXPECT_STREQ(currentFileName, "helper.c");
}

TEST_F(CtagsTree, LineNumberSearchCommands) {
    ASSERT_TRUE(runCtags(session, "-n main.c helper.c"));
    ASSERT_NE(session.file("tags").find("\t6;\""), std::string::npos);
    EXPECT_FALSE(commandFails(session, "ta helper"));
    EXPECT_STREQ(currentFileName, "helper.c");
    EXPECT_EQ(session.cursorLine(), 5);
    EXPECT_EQ(session.messageLine().substr(0, 23), "\"helper.c\" line 6 of 9 ");
}

TEST_F(CtagsTree, TheMessagesWhenTheJumpCannotBeMade) {
    struct Case {
        const char* command;
        void (*prepare)(Session&);
        const char* message;
    };
    const Case cases[] = {
        {"ta nosuchname", nullptr, "No match to label in tag file"},
        {"ta helper", [](Session& s) { std::remove(s.path("helper.c").c_str()); }, "Tag target file not found"},
        {"ta main", [](Session& s) { std::remove(s.path("tags").c_str()); }, "No tags file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        if (c.prepare) c.prepare(session);
        EXPECT_TRUE(commandFails(session, c.command));
        EXPECT_EQ(session.messageLine(), c.message);
        EXPECT_STREQ(currentFileName, "main.c");
        EXPECT_EQ(session.file("main.c"), MAIN_C);
        EXPECT_EQ(session.lines().size(), 7u);
    }
}

// Hand-written tags lines in the format ctags writes, for lines whose text
// the pattern engine would otherwise read as operators.
const std::vector<std::string> TARGET = {
    "top",
    "int axb(void);",
    "int a.b(void);",
    "x = y$z;",
    "q?mark",
    "  k*2 + (k ? 1 : 0) | 3 [x] ^y",
    "back\\+slash",
    "end",
    "end of it",
    "last",
};

std::string tagsLine(const std::string& name, const std::string& file, const std::string& search) {
    return name + "\t" + file + "\t" + search + "\n";
}

struct HandTags : ::testing::Test {
    FreshFileCommands fresh;
    Session session{{"a.txt"},
                    {{"a.txt", lf({"cat dogs", "here"})},
                     {"t.c", lf(TARGET)},
                     {"tags", tagsLine("a.b", "t.c", "/^int a.b(void);$/;\"\tf") +
                                  tagsLine("dollar", "t.c", "/^x = y$z;$/;\"\tv") +
                                  tagsLine("ques", "t.c", "?^q\\?mark$?") +
                                  tagsLine("ops", "t.c", "/^  k*2 + (k ? 1 : 0) | 3 [x] ^y$/") +
                                  tagsLine("slash", "t.c", "/^back\\\\+slash$/;\"\tv\tfile:") +
                                  tagsLine("end", "t.c", "?^end?") + tagsLine("nine", "t.c", "9;\"\tv") +
                                  tagsLine("t", "t.c", "/^last$/") + tagsLine("word", "t.c", "/^top$/")}}};
};

TEST_F(HandTags, PatternsAreTheLiteralLineTheyName) {
    struct Case {
        const char* name;
        int line;
    };
    const Case cases[] = {
        {"a.b", 2},   {"dollar", 3}, {"ques", 4}, {"ops", 5}, {"slash", 6},
        // A backward search from the top wraps to the last line that fits.
        {"end", 8},
        {"nine", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(commandFails(session, std::string("tag! ") + c.name));
        EXPECT_STREQ(currentFileName, "t.c");
        EXPECT_EQ(session.cursorLine(), c.line);
        EXPECT_EQ(session.cursorColumn(), 0);
    }
    // The pattern is remembered as the literal it was: n finds the same
    // line again, not the look-alike above it.
    EXPECT_FALSE(commandFails(session, "ta a.b"));
    session.keys("n");
    EXPECT_EQ(session.cursorLine(), 2);
    EXPECT_EQ(lastSearchDirection, 0);
}

// A line number as the search command, at both ends of the file and one
// past it: the cursor goes to the line the file has, and stays on the first
// line for the one it has not, with the file's message as for any jump.
TEST_F(HandTags, LineNumbersUpToTheLastLine) {
    struct Case {
        const char* name;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"first", 0, "\"t.c\" line 1 of 10 --10%--   0 chars of 122"},
        {"last", 9, "\"t.c\" line 10 of 10 --100%--   116 chars of 122"},
        {"past", 0, "\"t.c\" line 1 of 10 --10%--   0 chars of 122"},
    };
    session.writeFile("tags", tagsLine("first", "t.c", "1") + tagsLine("last", "t.c", "10;\"\tv") +
                                  tagsLine("past", "t.c", "11"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.keys(":e! a.txt\r");
        EXPECT_FALSE(commandFails(session, std::string("ta ") + c.name));
        EXPECT_STREQ(currentFileName, "t.c");
        EXPECT_EQ(session.cursorLine(), c.line);
        EXPECT_EQ(session.cursorColumn(), 0);
        EXPECT_EQ(session.messageLine(), c.message);
    }
}

TEST_F(HandTags, OptionsOfTheSearchAreGivenBack) {
    // With ws off the backward search from the top still covers the file.
    session.keys(":se nomagic nows\r");
    EXPECT_FALSE(commandFails(session, "ta end"));
    EXPECT_EQ(session.cursorLine(), 8);
    EXPECT_FALSE(magic);
    EXPECT_FALSE(ws);
}

TEST_F(HandTags, CtrlBracketTakesTheWordFromTheCursorToItsEnd) {
    // On the first letter: the whole word.
    session.writeFile("tags", session.file("tags") + tagsLine("cat", "t.c", "/^top$/"));
    session.keys("0\x1d");
    EXPECT_STREQ(currentFileName, "t.c");
    EXPECT_EQ(session.cursorLine(), 0);
    // On the last letter: e runs on to the next word, and the letter alone
    // is looked up.
    session.keys(":e a.txt\r2l\x1d");
    EXPECT_STREQ(currentFileName, "t.c");
    EXPECT_EQ(session.cursorLine(), 9);
    // A prefix takes the first line that begins with it.
    EXPECT_FALSE(commandFails(session, "ta do"));
    EXPECT_EQ(session.cursorLine(), 3);
}

TEST_F(HandTags, ChangedBufferRules) {
    session.keys("x");
    ASSERT_TRUE(modifiedFlag);
    // Without aw the change holds the jump back, also from ^].
    session.keys(":se noaw\r");
    EXPECT_TRUE(commandFails(session, "ta word"));
    EXPECT_EQ(session.messageLine(), NO_WRITE);
    EXPECT_TRUE(commandFails(session, "ta! word"));
    EXPECT_STREQ(currentFileName, "a.txt");
    EXPECT_EQ(session.line(0), "at dogs");
    // tag! gives the change up.
    EXPECT_FALSE(commandFails(session, "tag! word"));
    EXPECT_STREQ(currentFileName, "t.c");
    EXPECT_EQ(session.file("a.txt"), lf({"cat dogs", "here"}));
    // With aw the change is written first.
    session.keys(":e a.txt\rx:se aw\r");
    EXPECT_FALSE(commandFails(session, "ta word"));
    EXPECT_STREQ(currentFileName, "t.c");
    EXPECT_EQ(session.file("a.txt"), crlf({"at dogs", "here"}));
}

TEST_F(HandTags, FaultyLinesAreRefusedAndTheFileKept) {
    struct Case {
        std::string tags;
        const char* message;
    };
    const Case cases[] = {
        {"word\n", "Faulty tag file format"},
        {"word   \t \n", "Faulty tag file format"},
        {"word t.c\n", "Faulty tag file search string"},
        {"word\tt.c\t\n", "Faulty tag file search string"},
        {"word\tmissing.c\t/^top$/\n", "Tag target file not found"},
        // A last line without its line end is no line.
        {"word\tt.c\t/^top$/", "No match to label in tag file"},
        {"other\tt.c\t/x/\n" + std::string(600, 'x') + "\nword\tt.c\t/^top$/\n", "No match to label in tag file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tags.substr(0, 40));
        session.writeFile("tags", c.tags);
        EXPECT_TRUE(commandFails(session, "tag! word"));
        EXPECT_EQ(session.messageLine(), c.message);
        EXPECT_STREQ(currentFileName, "a.txt");
        EXPECT_EQ(session.line(0), "cat dogs");
    }
}

TEST_F(HandTags, NothingOfTheTagsFileRunsAsACommand) {
    // File names that the edit command would take for a +command or the
    // alternate file are edited as the files they name.
    for (const std::string name : {"+:up", "#x"}) {
        SCOPED_TRACE(name);
        session.writeFile(name, lf({"hello", "world"}));
        session.writeFile("tags", tagsLine("evil", name, "/^world$/"));
        EXPECT_FALSE(commandFails(session, "tag! evil"));
        EXPECT_EQ(session.lines(), (std::vector<std::string>{"hello", "world"}));
        EXPECT_EQ(session.cursorLine(), 1);
        EXPECT_EQ(std::string(currentFileName), "./" + name);
        EXPECT_FALSE(modifiedFlag);
    }
}

TEST_F(HandTags, APatternTooLongForTheSearchFindsTheLineByItsStart) {
    const std::string longLine = "long " + std::string(90, '.') + std::string(90, '*') + " end";
    session.writeFile("t.c", lf({"top", "long " + std::string(30, '.') + "x", longLine, "last"}));
    session.writeFile("tags", tagsLine("long", "t.c", "/^" + longLine + "$/;\"\tf"));
    EXPECT_FALSE(commandFails(session, "ta long"));
    EXPECT_EQ(session.cursorLine(), 2);
}

}  // namespace
}  // namespace zu::test
