// Moving between files and leaving the editor: e, e!, e#, we, ^^, n, rew,
// ar, r, f and ^G, q, q!, wq, x, x! and ZZ, each with its messages.
#include "line_command_support.h"
#include "linecmd/line_command.h"
#include "linecmd/file_list.h"
#include "options/option_values.h"
#include "platform/platform_test_hooks.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

// The session starts in a.txt, and the files lie on disk with LF ends. Members are built in order,
// so fresh comes before the session and outlives it. The tests read the editor's globals from
// their own thread, which works because keys() returns only once the editor waits for a key or has
// ended.
struct Files : ::testing::Test {
    FreshFileCommands fresh;
    Session session{{"a.txt"},
                    {{"a.txt", lf({"alpha 1", "alpha 2", "alpha 3"})},
                     {"b.txt", lf({"bee 1", "bee 2"})},
                     {"c.dat", "c\n"}}};
    void change() {
        session.keys(":1up\r");
        ASSERT_TRUE(modifiedFlag);
    }
};

TEST_F(Files, EditLoadsTheFileAndSaysWhereTheCursorIs) {
    session.keys("2G");
    EXPECT_FALSE(commandFails(session, "e b.txt"));
    EXPECT_EQ(session.lines(), (std::vector<std::string>{"bee 1", "bee 2"}));
    // The counts take two characters for each line end, even for a file with LF ends: "bee 1" is 5
    // + 2 = 7, and two such lines make 14. The percentage is the line number over the line count,
    // 1 of 2.
    EXPECT_EQ(session.messageLine(), "\"b.txt\" line 1 of 2 --50%--   0 chars of 14");
    EXPECT_EQ(session.row(0), "bee 1" + std::string(75, ' '));
    EXPECT_STREQ(currentFileName, "b.txt");
    EXPECT_STREQ(alternateFileName, "a.txt");
    // Lines count from 0 here, so the 2G above left a.txt at 1.
    EXPECT_EQ(alternateLine, 1);
    EXPECT_FALSE(modifiedFlag);
    // A file that is not there is a new file of one empty line.
    EXPECT_FALSE(commandFails(session, "e new.txt"));
    EXPECT_EQ(session.lines(), (std::vector<std::string>{""}));
    EXPECT_EQ(session.messageLine(), "\"new.txt\" [New file]");
    EXPECT_FALSE(session.fileExists("new.txt"));
    // A wildcard edits its first match.
    EXPECT_FALSE(commandFails(session, "e *.dat"));
    EXPECT_STREQ(currentFileName, "c.dat");
}

TEST_F(Files, EditRefusesAChangedBufferUnlessForced) {
    change();
    EXPECT_TRUE(commandFails(session, "e b.txt"));
    EXPECT_EQ(session.messageLine(), "No write since last change -- (\":e!\" or \":tag!\" overrides)");
    EXPECT_EQ(session.line(0), "ALPHA 1");
    EXPECT_STREQ(currentFileName, "a.txt");
    // e! reloads the file as it is on disk; "%" names the current file.
    EXPECT_FALSE(commandFails(session, "e! %"));
    EXPECT_EQ(session.line(0), "alpha 1");
    // A reload records the alternate too, so the current and the alternate name are now both
    // a.txt.
    EXPECT_STREQ(alternateFileName, "a.txt");
    change();
    EXPECT_FALSE(commandFails(session, "e! b.txt"));
    EXPECT_EQ(session.line(0), "bee 1");
    // The forced edit dropped the change without writing it: a.txt still has its LF ends, where a
    // write by the editor would have left CR LF.
    EXPECT_EQ(session.file("a.txt"), lf({"alpha 1", "alpha 2", "alpha 3"}));
}

TEST_F(Files, EditWithAStartCommand) {
    EXPECT_FALSE(commandFails(session, "e +2 b.txt"));
    EXPECT_EQ(session.cursorLine(), 1);
    // The number after + is kept as the keystrokes that go to that line.
    EXPECT_STREQ(pendingStartCommand, "2G");
    // A bare + goes to the last line, index 2 of three.
    EXPECT_FALSE(commandFails(session, "e + a.txt"));
    EXPECT_EQ(session.cursorLine(), 2);
    // b.txt has two lines, so :3up has no line to work on. The edit still counts as done and the
    // text stays as loaded, which also lets the next e go ahead without a "!".
    EXPECT_FALSE(commandFails(session, "e! +:3up b.txt"));
    EXPECT_EQ(session.lines(), (std::vector<std::string>{"bee 1", "bee 2"}));
    EXPECT_FALSE(commandFails(session, "e +:2up a.txt"));
    EXPECT_EQ(session.line(1), "ALPHA 2");
}

TEST_F(Files, TheAlternateFileAndThePlaceLeftInIt) {
    EXPECT_TRUE(commandFails(session, "e#"));
    EXPECT_EQ(session.messageLine(), "No alternate file");
    int bells = session.bells();
    session.keys("\x1e");
    EXPECT_EQ(session.bells(), bells + 1);

    session.keys("3G4l");
    EXPECT_FALSE(commandFails(session, "e b.txt"));
    session.keys("2Gl");
    session.keys("\x1e");
    EXPECT_STREQ(currentFileName, "a.txt");
    EXPECT_EQ(session.cursorLine(), 2);
    EXPECT_EQ(session.cursorColumn(), 4);
    // The characters counted are those of the lines above the cursor's, 2 * 9 = 18; column 4 adds
    // nothing.
    EXPECT_EQ(session.messageLine(), "\"a.txt\" line 3 of 3 --100%--   18 chars of 27");
    // Twice goes back to the first file where it was left.
    EXPECT_FALSE(commandFails(session, "e#"));
    EXPECT_STREQ(currentFileName, "b.txt");
    EXPECT_EQ(session.cursorLine(), 1);
    EXPECT_EQ(session.cursorColumn(), 1);
    EXPECT_FALSE(commandFails(session, "e #"));
    EXPECT_STREQ(currentFileName, "a.txt");
}

TEST_F(Files, TheAlternateSwitchWritesFirstOnlyWithAutowrite) {
    EXPECT_FALSE(commandFails(session, "e b.txt"));
    change();
    // The refused switch must leave the change in the buffer, since the next one, with aw, has to
    // write it.
    session.keys(":set noaw\r\x1e");
    EXPECT_EQ(session.messageLine(), "No write since last change -- (\":e!\" or \":tag!\" overrides)");
    EXPECT_STREQ(currentFileName, "b.txt");
    session.keys(":set aw\r\x1e");
    EXPECT_STREQ(currentFileName, "a.txt");
    // The whole file is written with CR LF, the unchanged second line included, though it was
    // loaded with LF.
    EXPECT_EQ(session.file("b.txt"), crlf({"BEE 1", "bee 2"}));
}

TEST_F(Files, WriteThenEdit) {
    change();
    EXPECT_FALSE(commandFails(session, "we b.txt"));
    // The name given to we is the file to edit next; the buffer goes to the current file, a.txt,
    // before b.txt is loaded.
    EXPECT_EQ(session.file("a.txt"), crlf({"ALPHA 1", "alpha 2", "alpha 3"}));
    EXPECT_STREQ(currentFileName, "b.txt");
    // When the write fails the buffer is still changed and the edit refuses.
    change();
    failWritesAfter(0);
    EXPECT_TRUE(commandFails(session, "we a.txt"));
    // The refusal of the edit replaces the message of the failed write, so "Write not completed"
    // is not what stays on the screen.
    EXPECT_EQ(session.messageLine(), "No write since last change -- (\":e!\" or \":tag!\" overrides)");
    EXPECT_STREQ(currentFileName, "b.txt");
    EXPECT_EQ(session.file("b.txt"), lf({"bee 1", "bee 2"}));
}

TEST_F(Files, AFileThatCannotBeLoadedEndsTheProgram) {
    // The length of the one line is what cannot be loaded, not the size of the file: ReadFailures
    // reads 32000 short lines without trouble.
    session.writeFile("long.txt", std::string(600, 'x') + "\n");
    session.keys(":e long.txt\r");
    ASSERT_TRUE(session.exited());
    EXPECT_EQ(session.exitMessage(), "File too big");
    EXPECT_EQ(session.exitCode(), 0);
}

TEST_F(Files, ReadPutsTheLinesBelowTheCursorLine) {
    session.keys("2G");
    EXPECT_FALSE(commandFails(session, "r b.txt"));
    EXPECT_EQ(session.lines(), (std::vector<std::string>{"alpha 1", "alpha 2", "bee 1", "bee 2", "alpha 3"}));
    // Counted as for e, with two characters for each line end: 2 * 7 = 14. The cursor then stands
    // on the first line read, index 2.
    EXPECT_EQ(session.messageLine(), "\"b.txt\" 2 lines, 14 characters");
    EXPECT_EQ(session.cursorLine(), 2);
    EXPECT_TRUE(modifiedFlag);
    // u takes the lines out again.
    session.keys("u");
    EXPECT_EQ(session.lines(), (std::vector<std::string>{"alpha 1", "alpha 2", "alpha 3"}));
    // Without a name the current file is read.
    session.keys("1G");
    EXPECT_FALSE(commandFails(session, "r"));
    EXPECT_EQ(session.lines(),
              (std::vector<std::string>{"alpha 1", "alpha 1", "alpha 2", "alpha 3", "alpha 2", "alpha 3"}));
}

TEST_F(Files, ReadOfALineRange) {
    session.writeFile("ten.txt", lf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    struct Case {
        const char* command;
        std::vector<std::string> read;  // empty: the command fails
    };
    const Case cases[] = {
        {"r 3,5 ten.txt", {"3", "4", "5"}},
        {"r 9 $ ten.txt", {"9", "10"}},
        {"r 4,4 ten.txt", {"4"}},
        {"r 3 ten.txt", {}},  // the name is taken as the last line
        {"r 0,2 ten.txt", {}},
        {"r 5,3 ten.txt", {}},
        {"r 1,32001 ten.txt", {}},
        {"r 11,12 ten.txt", {}},  // nothing in the range
    };
    for (const Case& c : cases) {
        // The forced reload drops what the case before has read, so each case starts from the
        // three lines of a.txt and reads below the first.
        session.keys(":e!\r");
        EXPECT_EQ(commandFails(session, c.command), c.read.empty()) << c.command;
        std::vector<std::string> expected{"alpha 1"};
        expected.insert(expected.end(), c.read.begin(), c.read.end());
        expected.insert(expected.end(), {"alpha 2", "alpha 3"});
        // For a case that fails, expected is just the three lines, so a refused read must add
        // nothing.
        EXPECT_EQ(session.lines(), expected) << c.command;
    }
    EXPECT_EQ(session.messageLine(), "File is empty or non-ASCII");
}

TEST_F(Files, ReadFailures) {
    EXPECT_TRUE(commandFails(session, "r missing.txt"));
    EXPECT_EQ(session.messageLine(), "File \"missing.txt\" not found");
    session.writeFile("empty.txt", "");
    EXPECT_TRUE(commandFails(session, "r empty.txt"));
    EXPECT_EQ(session.messageLine(), "File is empty or non-ASCII");
    EXPECT_EQ(session.lineCount(), 3);
    // Line numbers are 16-bit: a read that would take the buffer beyond
    // them is refused whole.
    std::string many;
    // The first read makes 3 + 32000 = 32003 lines, which is within the signed 16-bit limit of
    // 32767; a second one would make 64003.
    for (int i = 0; i < 32000; ++i) many += "x\n";
    session.writeFile("many.txt", many);
    EXPECT_FALSE(commandFails(session, "r many.txt"));
    EXPECT_EQ(session.lineCount(), 32003);
    EXPECT_TRUE(commandFails(session, "r many.txt"));
    EXPECT_EQ(session.messageLine(), "File too big");
    EXPECT_EQ(session.lineCount(), 32003);
}

TEST_F(Files, FileInformationAndRenaming) {
    struct Case {
        const char* keys;
        const char* message;
    };
    const Case cases[] = {
        {"1G\x07", "\"a.txt\" line 1 of 3 --33%--   0 chars of 27"},
        {"2G\x07", "\"a.txt\" line 2 of 3 --66%--   9 chars of 27"},
        {"3G:f\r", "\"a.txt\" line 3 of 3 --100%--   18 chars of 27"},
        {":f renamed.txt\r", "\"renamed.txt\" [modified] line 3 of 3 --100%--   18 chars of 27"},
    };
    for (const Case& c : cases) {
        session.keys(c.keys);
        EXPECT_EQ(session.messageLine(), c.message) << c.keys;
    }
    EXPECT_STREQ(currentFileName, "renamed.txt");
    // A new name marks the buffer as changed although its text is not, so the edit that follows
    // needs its "!".
    EXPECT_TRUE(modifiedFlag);
    // An empty buffer: one line of its newline alone.
    EXPECT_FALSE(commandFails(session, "e! nothing.txt"));
    session.keys(":f\r");
    EXPECT_EQ(session.messageLine(), "\"nothing.txt\" line 1 of 1 --100%--   0 chars of 2");
}

// The three arguments form the file list. x1.c and x2.c are only on disk, for the wildcard to
// find.
struct FileList : ::testing::Test {
    FreshFileCommands fresh;
    Session session{{"a.txt", "b.txt", "c.txt"},
                    {{"a.txt", "a\n"}, {"b.txt", "b\n"}, {"c.txt", "c\n"}, {"x1.c", "x1\n"}, {"x2.c", "x2\n"}}};
};

TEST_F(FileList, NextRewindAndTheList) {
    EXPECT_FALSE(commandFails(session, "n"));
    EXPECT_STREQ(currentFileName, "b.txt");
    EXPECT_STREQ(alternateFileName, "a.txt");
    // The index counts from 1, so the second file is 2.
    EXPECT_EQ(currentFileIndex, 2);
    session.keys(":ar\r");
    EXPECT_EQ(session.messageLine(), "a.txt [b.txt] c.txt");
    EXPECT_FALSE(commandFails(session, "n"));
    // The list does not wrap: at the last file n fails and c.txt stays the current file.
    EXPECT_TRUE(commandFails(session, "n"));
    EXPECT_EQ(session.messageLine(), "No more files to edit");
    EXPECT_STREQ(currentFileName, "c.txt");
    EXPECT_FALSE(commandFails(session, "rew"));
    EXPECT_STREQ(currentFileName, "a.txt");
    EXPECT_EQ(currentFileIndex, 1);
    // A word makes a new list and edits its first file.
    EXPECT_FALSE(commandFails(session, "n *.c"));
    EXPECT_STREQ(currentFileName, "x1.c");
    session.keys(":args\r");
    // The matches of the wildcard have replaced a.txt, b.txt and c.txt as the list.
    EXPECT_EQ(session.messageLine(), "[x1.c] x2.c");
}

TEST_F(FileList, NextWritesAChangedFileOnlyWithAutowrite) {
    // No :set comes first, so this part relies on aw being on from the start.
    session.keys(":up\r");
    EXPECT_FALSE(commandFails(session, "n"));
    EXPECT_EQ(session.file("a.txt"), "A\r\n");
    // Unlike e, n does not refuse a changed buffer under noaw: it moves on, and b.txt on disk
    // shows that the change was dropped.
    session.keys(":set noaw\r:up\r");
    EXPECT_FALSE(commandFails(session, "n"));
    EXPECT_EQ(session.file("b.txt"), "b\n");
    EXPECT_STREQ(currentFileName, "c.txt");
    // With aw a write that fails stops the command.
    session.keys(":set aw\r:up\r");
    failWritesAfter(0);
    EXPECT_TRUE(commandFails(session, "rew"));
    EXPECT_EQ(session.messageLine(), "Write not completed -- check available disk");
    EXPECT_STREQ(currentFileName, "c.txt");
    // The change is still in the buffer, so the failed write has lost nothing.
    EXPECT_EQ(session.line(0), "C");
}

TEST_F(FileList, QuitWarnsOnceAboutMoreFiles) {
    session.keys(":q\r");
    EXPECT_FALSE(session.exited());
    EXPECT_EQ(session.messageLine(), "2 more file(s) to edit");
    // This warning rings the bell, unlike the refusal of a changed buffer in Quitting.
    EXPECT_EQ(session.bells(), 1);
    // A write between keeps the warning.
    session.keys(":w\r:q\r");
    EXPECT_TRUE(session.exited());
}

TEST_F(FileList, AnyOtherCommandForgetsTheWarning) {
    // The :f makes the second :q count as a first one again, so it only warns. The :q fed later
    // follows that warning directly and leaves.
    session.keys(":q\r:f\r:q\r");
    EXPECT_FALSE(session.exited());
    EXPECT_EQ(session.messageLine(), "2 more file(s) to edit");
    session.keys(":q\r");
    EXPECT_TRUE(session.exited());
}

TEST(FileListWide, AListWiderThanTheScreenWaitsForReturn) {
    FreshFileCommands fresh;
    std::vector<std::string> args;
    std::map<std::string, std::string> files;
    // Each name has 24 characters, so the four with three blanks and the brackets need 4 * 24 + 3
    // + 2 = 101 columns, more than the 80 of the screen.
    for (char c : {'p', 'q', 'r', 's'}) {
        std::string name = std::string(20, c) + ".txt";
        args.push_back(name);
        files[name] = "x\n";
    }
    Session session(args, files);
    session.keys(":ar\r");
    EXPECT_EQ(session.messageLine(), "Press return to continue");
    // Two names are enough to look for: with brackets and blank they take 26 + 1 + 24 = 51
    // columns, which fit on one row.
    EXPECT_NE(screenText(session).find("[" + args[0] + "] " + args[1]), std::string::npos);
    session.keys("\r");
    EXPECT_EQ(session.row(0), "x" + std::string(79, ' '));
}

// Only a.txt is in the list, so :q meets no warning about more files here; b.txt is just on disk.
struct Quitting : ::testing::Test {
    FreshFileCommands fresh;
    Session session{{"a.txt"}, {{"a.txt", lf({"one", "two"})}, {"b.txt", "b\n"}}};
};

TEST_F(Quitting, QuitRefusesAChangedBuffer) {
    session.keys(":up\r:q\r");
    EXPECT_FALSE(session.exited());
    EXPECT_EQ(session.messageLine(), "No write since last change, (\"q!\" overrides)");
    int bells = session.bells();
    session.keys(":q\r");
    EXPECT_EQ(session.bells(), bells);  // refused, yet not a failure
    session.keys(":q!\r");
    ASSERT_TRUE(session.exited());
    EXPECT_EQ(session.exitMessage(), "");
    EXPECT_EQ(session.file("a.txt"), lf({"one", "two"}));
}

TEST(QuitAndWrite, WriteAndQuitCommands) {
    struct Case {
        const char* keys;
        bool exits;
        const char* file;
        std::string content;
    };
    // The line ends tell who wrote a file: CR LF for the editor, LF for one still as the test set
    // it up. The words after :wq are not taken as a file name, since a.txt gets the text, while x
    // does write to the name it is given.
    const Case cases[] = {
        {":up\r:wq\r", true, "a.txt", crlf({"ONE", "two"})},
        {":up\r:wq ignored words\r", true, "a.txt", crlf({"ONE", "two"})},
        {":up\r:x\r", true, "a.txt", crlf({"ONE", "two"})},
        {":up\rZZ", true, "a.txt", crlf({"ONE", "two"})},
        {":x\r", true, "a.txt", lf({"one", "two"})},  // unchanged: nothing written
        {":up\r:x new.txt\r", true, "new.txt", crlf({"ONE", "two"})},
        {":up\r:x b.txt\r", false, "b.txt", "b\n"},  // exists: refused
        {":up\r:x! b.txt\r", true, "b.txt", crlf({"ONE", "two"})},
    };
    for (const Case& c : cases) {
        // A case may end the editor for good, so each gets a session and files of its own.
        FreshFileCommands fresh;
        Session session({"a.txt"}, {{"a.txt", lf({"one", "two"})}, {"b.txt", "b\n"}});
        session.keys(c.keys);
        EXPECT_EQ(session.exited(), c.exits) << c.keys;
        EXPECT_EQ(session.file(c.file), c.content) << c.keys;
    }
}

TEST(QuitAndWrite, AFailedWriteDoesNotQuit) {
    FreshFileCommands fresh;
    Session session({"a.txt"}, {{"a.txt", "one\n"}});
    session.keys(":up\r");
    // Set only after the change is made, while the editor waits for a key, so that the write of
    // :wq is the one that fails.
    failWritesAfter(1);
    session.keys(":wq\r");
    EXPECT_FALSE(session.exited());
    EXPECT_EQ(session.messageLine(), "Write not completed -- check available disk");
    // A failed write must leave the old file whole, with its text and its LF end.
    EXPECT_EQ(session.file("a.txt"), "one\n");
    // Nothing has lifted the failure, so ZZ has to stay in the editor as :wq did, or the change
    // would be lost.
    session.keys("ZZ");
    EXPECT_FALSE(session.exited());
}

}  // namespace
}  // namespace zu::test
