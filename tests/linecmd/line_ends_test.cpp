// Files keep their own line ends: LF files are written with LF, files with
// CR LF keep CR LF, new and empty files follow ZUEOL; the counts of the
// messages are the size in the file; an empty file is an empty buffer.
#include <string>
#include <vector>

#include "line_command_support.h"
#include "linecmd/file_list.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

// A session on a.txt (and the other files) with ZUEOL as given ("" for
// unset); the file-command fixture's own ZUEOL=crlf is set aside.
SessionSetup withLineEnds(const std::string& zueol, std::map<std::string, std::string> files,
                          std::vector<std::string> args = {"a.txt"}) {
    SessionSetup setup;
    setup.args = std::move(args);
    setup.files = std::move(files);
    setup.environment = {{"ZUEOL", zueol}};
    return setup;
}

TEST(LineEnds, EachFileIsWrittenWithTheLineEndsItHad) {
    struct Case {
        const char* what;
        std::string content;
        std::string written;  // after x on the first line and :w
    };
    const Case cases[] = {
        {"LF", "one\ntwo\n", "ne\ntwo\n"},
        {"CR LF", "one\r\ntwo\r\n", "ne\r\ntwo\r\n"},
        {"mixed: any CR LF makes CR LF", "one\ntwo\r\nthree\n", "ne\r\ntwo\r\nthree\r\n"},
        {"LF, the last line without an end", "one\ntwo", "ne\ntwo\n"},
        {"CR LF, the last line without an end", "one\r\ntwo", "ne\r\ntwo\r\n"},
        {"one line without an end", "one", "ne\n"},
        {"a lone CR inside a line stays", "o\rne\ntwo\n", "\rne\ntwo\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshFileCommands fresh;
        Session s(withLineEnds("", {{"a.txt", c.content}}));
        s.keys("x:w\r");
        EXPECT_EQ(s.file("a.txt"), c.written);
    }
}

TEST(LineEnds, TheChoiceBelongsToTheBuffer) {
    FreshFileCommands fresh;
    Session s(withLineEnds("", {{"a.txt", "one\ntwo\n"}, {"dos.txt", "d1\r\nd2\r\n"}, {"log.txt", "old\r\n"}}));
    // :r of a CR LF file brings its lines, not its line ends.
    s.keys(":r dos.txt\r");
    s.keys(":w\r");
    EXPECT_EQ(s.file("a.txt"), "one\nd1\nd2\ntwo\n");
    // Another name, a range, an append: all with the buffer's LF.
    s.keys(":w other.txt\r");
    EXPECT_EQ(s.file("other.txt"), "one\nd1\nd2\ntwo\n");
    s.keys(":1,2w part.txt\r");
    EXPECT_EQ(s.file("part.txt"), "one\nd1\n");
    s.keys(":1w>> log.txt\r");
    EXPECT_EQ(s.file("log.txt"), "old\r\none\n");
    // Editing the CR LF file makes the buffer a CR LF one.
    s.keys(":e dos.txt\rx:w\r");
    EXPECT_EQ(s.file("dos.txt"), "1\r\nd2\r\n");
    s.keys(":w>> log.txt\r");
    EXPECT_EQ(s.file("log.txt"), "old\r\none\n1\r\nd2\r\n");
}

TEST(LineEnds, NewAndEmptyFilesFollowZuEol) {
    struct Case {
        const char* zueol;
        const char* lfFile;   // "one\n" after x and :w
        const char* newFile;  // "hi" typed into a new file
    };
    const Case cases[] = {
        {"", "ne\n", "hi\r\n"},
        {"lf", "ne\n", "hi\n"},
        {"crlf", "ne\r\n", "hi\r\n"},
        {"bogus", "ne\n", "hi\r\n"},  // a value that means nothing counts as unset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("ZUEOL=") + c.zueol);
        for (const char* name : {"new.txt", "empty.txt"}) {
            SCOPED_TRACE(name);
            FreshFileCommands fresh;
            Session s(withLineEnds(c.zueol, {{"empty.txt", ""}}, {name}));
            s.keys("ihi\x1b:w\r");
            EXPECT_EQ(s.file(name), c.newFile);
        }
        FreshFileCommands fresh;
        Session s(withLineEnds(c.zueol, {{"a.txt", "one\n"}}));
        s.keys("x:w\r");
        EXPECT_EQ(s.file("a.txt"), c.lfFile);
    }
}

TEST(LineEnds, CountsAreTheSizeInTheFile) {
    FreshFileCommands fresh;
    Session s(withLineEnds("", {{"a.txt", "one\ntwo\nthree\n"}, {"dos.txt", "d1\r\nd2\r\n"}}));
    EXPECT_EQ(s.messageLine(), "\"a.txt\" 3 lines, 14 characters");
    s.keys("j:f\r");
    EXPECT_EQ(s.messageLine(), "\"a.txt\" line 2 of 3 --66%--   4 chars of 14");
    s.keys(":w\r");
    EXPECT_EQ(s.messageLine(), "\"a.txt\" 3 lines, 14 characters");
    s.keys(":r dos.txt\r");
    EXPECT_EQ(s.messageLine(), "\"dos.txt\" 2 lines, 8 characters");
    s.keys(":e! dos.txt\r");
    EXPECT_EQ(s.messageLine(), "\"dos.txt\" line 1 of 2 --50%--   0 chars of 8");
    s.keys(":w\r");
    EXPECT_EQ(s.messageLine(), "\"dos.txt\" 2 lines, 8 characters");
}

TEST(LineEnds, AnEmptyFileIsAnEmptyBufferAndStaysEmpty) {
    // Reached at start, and by :e, :n and ^^.
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* keys;
    } ways[] = {
        {"at start", {"e.txt"}, ""},
        {":e", {"a.txt"}, ":e e.txt\r"},
        {":n", {"a.txt", "e.txt"}, ":n\r"},
        {"^^", {"e.txt"}, ":e a.txt\r\x1e"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        FreshFileCommands fresh;
        Session s(withLineEnds("", {{"a.txt", "one\n"}, {"e.txt", ""}}, way.args));
        s.keys(way.keys);
        ASSERT_FALSE(s.exited()) << s.exitMessage();
        EXPECT_STREQ(currentFileName, "e.txt");
        EXPECT_EQ(s.lines(), (std::vector<std::string>{""}));
        if (std::string(way.what) != "^^") {
            EXPECT_EQ(s.messageLine(), "\"e.txt\" 0 lines, 0 characters");
        }
        // Written unchanged it stays empty.
        s.keys(":w\r");
        EXPECT_EQ(s.file("e.txt"), "");
        EXPECT_EQ(s.messageLine(), "\"e.txt\" 0 lines, 0 characters");
        s.keys("ZZ");
        ASSERT_TRUE(s.exited());
        EXPECT_EQ(s.file("e.txt"), "");
    }
    // An :r of it is still refused.
    FreshFileCommands fresh;
    Session s(withLineEnds("", {{"a.txt", "one\n"}, {"e.txt", ""}}));
    s.keys(":r e.txt\r");
    EXPECT_EQ(s.messageLine(), "File is empty or non-ASCII");
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"one"}));
}

TEST(LineEnds, AnEmptyFileIsLeftAloneByQuitAndTypedIntoGetsNewFileLineEnds) {
    {
        FreshFileCommands fresh;
        Session s(withLineEnds("lf", {{"e.txt", ""}}, {"e.txt"}));
        s.keys(":q\r");
        ASSERT_TRUE(s.exited());
        EXPECT_EQ(s.file("e.txt"), "");
    }
    const std::pair<std::string, std::string> cases[] = {{"", "a\r\nb\r\n"}, {"lf", "a\nb\n"}};
    for (const auto& [zueol, written] : cases) {
        SCOPED_TRACE(zueol);
        FreshFileCommands fresh;
        Session s(withLineEnds(zueol, {{"e.txt", ""}}, {"e.txt"}));
        s.keys("ia\rb\x1bZZ");
        ASSERT_TRUE(s.exited());
        EXPECT_EQ(s.file("e.txt"), written);
    }
}

}  // namespace
}  // namespace zu::test
