// Start-up and the ways out: the version screen, the first file's outcomes,
// the fatal paths and the quit commands that exist so far.
#include <gtest/gtest.h>

#include <random>

#include "platform/message_codes.h"
#include "harness/session.h"
#include "linecmd/file_list.h"
#include "platform/heap.h"
#include "shell/dispatcher.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

TEST(Startup, VersionScreenWaitsForReturnOnly) {
    SessionSetup setup;
    setup.args = {"a.txt"};
    setup.files = {{"a.txt", "first line\n"}};
    setup.passVersionScreen = false;
    Session session(setup);
    EXPECT_NE(session.row(0).find("ZU Screen Editor"), std::string::npos);
    EXPECT_NE(session.row(1).find("Large-File Model"), std::string::npos);
    EXPECT_NE(session.row(2).find("IBM/Compatible Video-RAM Version"), std::string::npos);
    EXPECT_EQ(session.messageLine(), "Press return to continue");
    session.keys("x\x1bq:");
    EXPECT_EQ(session.messageLine(), "Press return to continue");
    session.keys("\r");
    EXPECT_EQ(session.row(0).substr(0, 10), "first line");
    EXPECT_EQ(session.messageLine(), "\"a.txt\" 1 lines, 11 characters");
}

TEST(Startup, FirstFileOutcomes) {
    Session loaded({"a.txt"}, {{"a.txt", "one\r\ntwo\n"}});
    EXPECT_EQ(loaded.lines(), (std::vector<std::string>{"one", "two"}));
    // The size the lines take in the file, their line ends as they are.
    EXPECT_EQ(loaded.messageLine(), "\"a.txt\" 2 lines, 9 characters");
    EXPECT_EQ(loaded.cursorLine(), 0);
    EXPECT_EQ(loaded.cursorColumn(), 0);
}

TEST(Startup, MissingFileIsANewFileOfOneEmptyLine) {
    Session session({"new.txt"});
    EXPECT_EQ(session.messageLine(), "\"new.txt\" [New file]");
    EXPECT_EQ(session.lines(), (std::vector<std::string>{""}));
    EXPECT_FALSE(session.fileExists("new.txt"));
}

TEST(Startup, DirectoryGivenAsTheFileCannotBeOpened) {
    Session session({"."});
    EXPECT_FALSE(session.exited());
    EXPECT_EQ(session.messageLine(), "\".\" [New file]");
    EXPECT_EQ(session.lineCount(), 1);
}

TEST(Startup, UnreadableFirstFileEndsWithTheReadersMessage) {
    struct Case {
        std::string content;
        const char* message;
    };
    // (An empty file is no failure: it opens as an empty buffer.)
    const Case cases[] = {
        {std::string("abc\0def\n", 8), CODE_HIGHLIGHT "File is empty or non-ASCII" CODE_NORMAL},
        {std::string(100000, 'x'), CODE_HIGHLIGHT "Line too long" CODE_NORMAL},
    };
    for (const Case& c : cases) {
        Session session({"bad.txt"}, {{"bad.txt", c.content}});
        ASSERT_TRUE(session.exited());
        EXPECT_EQ(session.exitMessage(), c.message);
        // The exit code stays 0, also after a fatal error.
        EXPECT_EQ(session.exitCode(), 0);
    }
}

// Lines as the reader is to give them: split at line feeds, a carriage
// return before the line feed dropped, a last line without one kept.
std::vector<std::string> expectedLines(const std::string& content) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : content) {
        if (c != '\n') {
            current += c;
            continue;
        }
        if (!current.empty() && current.back() == '\r') current.pop_back();
        lines.push_back(current);
        current.clear();
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

TEST(Startup, FileOfRandomBytesLoadsWholeOrIsRefused) {
    std::mt19937 random(7);
    int loaded = 0;
    for (int round = 0; round < 12; ++round) {
        std::string content;
        for (int i = 0; i < 30000; ++i) {
            unsigned char byte = static_cast<unsigned char>(random());
            // Half the files hold no NUL, and line feeds often enough for
            // most lines to fit.
            if (round % 2 == 0 && byte == 0) byte = 1;
            if (round % 2 == 0 && byte % 31 == 0) byte = '\n';
            content += static_cast<char>(byte);
        }
        Session session({"noise.bin"}, {{"noise.bin", content}});
        if (session.exited()) {
            const std::string message = session.exitMessage();
            EXPECT_TRUE(message == CODE_HIGHLIGHT "Line too long" CODE_NORMAL ||
                        message == CODE_HIGHLIGHT "File is empty or non-ASCII" CODE_NORMAL)
                << message;
            continue;
        }
        ++loaded;
        EXPECT_EQ(session.lines(), expectedLines(content));
    }
    EXPECT_GT(loaded, 0);
}

TEST(Startup, HeapTooSmallForStartIsFatal) {
    SessionSetup setup;
    setup.args = {"a.txt"};
    setup.environment = {{"ZUHEAP", "2K"}};
    Session session(setup);
    ASSERT_TRUE(session.exited());
    EXPECT_EQ(session.exitMessage(), "Heap memory exhuasted");
}

TEST(Startup, FileLargerThanTheHeapIsTooBig) {
    SessionSetup setup;
    setup.args = {"big.txt"};
    std::string big;
    for (int i = 0; i < 5000; ++i) big += "a line of text that takes some room\n";
    setup.files = {{"big.txt", big}};
    setup.environment = {{"ZUHEAP", "64K"}};
    Session session(setup);
    ASSERT_TRUE(session.exited());
    EXPECT_EQ(session.exitMessage(), CODE_HIGHLIGHT "File too big" CODE_NORMAL);
}

TEST(Startup, PlusCommandIsKeptAndRun) {
    struct Case {
        std::vector<std::string> args;
        const char* pending;
    };
    const Case cases[] = {
        {{"+", "a.txt"}, "G"},
        {{"+12", "a.txt"}, "12G"},
        {{"+12abc", "a.txt"}, "12G"},
        {{"+123456789", "a.txt"}, "1234567G"},
        {{"+0", "a.txt"}, "0"},
        {{"+/abc", "a.txt"}, "/abc"},
    };
    for (const Case& c : cases) {
        Session session(c.args, {{"a.txt", "x\n"}});
        EXPECT_STREQ(pendingStartCommand, c.pending);
        EXPECT_STREQ(currentFileName, "a.txt");
    }
}

TEST(Startup, StartSearchFindsItsLine) {
    {
        Session forward({"+/thr", "a.txt"}, {{"a.txt", "one\ntwo\nthree\nfour\n"}});
        EXPECT_EQ(forward.cursorLine(), 2);
        // The start command keeps its text for a later edit command.
        EXPECT_STREQ(pendingStartCommand, "/thr");
    }
    // Backward from the first line the search wraps round to the end.
    Session backward({"+?o", "a.txt"}, {{"a.txt", "one\ntwo\nthree\nfour\n"}});
    EXPECT_EQ(backward.cursorLine(), 3);
}

TEST(Startup, StartLineCommandRuns) {
    Session session({"+:q", "a.txt"}, {{"a.txt", "x\n"}});
    EXPECT_TRUE(session.exited());
    EXPECT_EQ(session.exitMessage(), "");
}

TEST(Startup, PromptsForFileNamesWhenNoneAreGiven) {
    Session session({}, {{"b.txt", "bee\n"}});
    EXPECT_NE(session.row(23).find("Enter file name(s):"), std::string::npos);
    session.keys("   \r");  // a line without a word asks again
    EXPECT_NE(session.row(23).find("Enter file name(s):"), std::string::npos);
    session.keys("b.txt\r");
    EXPECT_EQ(session.lines(), (std::vector<std::string>{"bee"}));
    EXPECT_STREQ(currentFileName, "b.txt");
}

TEST(Startup, PlusCommandAloneStillPromptsAndAppliesToTheNamedFile) {
    RecordingDispatcher dispatcher;
    Session session({"+12"}, {{"b.txt", "bee\n"}, {"c.txt", "see\n"}});
    EXPECT_NE(session.row(23).find("Enter file name(s):"), std::string::npos);
    session.keys("?.txt\r");
    EXPECT_STREQ(currentFileName, "b.txt");
    EXPECT_EQ(dispatcher.commands(), (std::vector<std::string>{"12G"}));
}

TEST(Startup, NamesKeepTheCaseTheFileSystemHasThem) {
    // Only where the lower-case name is the same file would it be lowered;
    // on a case-sensitive file system an existing upper-case name stays.
    Session existing({"README.TXT"}, {{"README.TXT", "upper\n"}});
    EXPECT_STREQ(currentFileName, "README.TXT");
    EXPECT_EQ(existing.line(0), "upper");
}

TEST(Startup, FileListTakesEveryNameAndExpandsWildcards) {
    Session session({"*.c", "Missing.TXT"}, {{"b.c", "b\n"}, {"a.c", "a\n"}, {"x.h", "h\n"}});
    EXPECT_STREQ(currentFileName, "a.c");
    EXPECT_EQ(session.line(0), "a");
    session.keys(":q\r");
    // Two more files remain: the first q warns, the second quits.
    EXPECT_FALSE(session.exited());
    EXPECT_EQ(session.messageLine(), "2 more file(s) to edit");
    session.keys(":q\r");
    EXPECT_TRUE(session.exited());
}

TEST(Startup, QuitCommands) {
    for (const char* keys : {":q\r", ":q!\r", ": q \r"}) {
        Session session({"a.txt"}, {{"a.txt", "x\n"}});
        session.keys(keys);
        EXPECT_TRUE(session.exited()) << keys;
        EXPECT_EQ(session.exitMessage(), "");
    }
}

TEST(Startup, RandomKeysNeverBreakTheEditor) {
    std::mt19937 random(20261220);
    for (int round = 0; round < 20; ++round) {
        Session session({"a.txt"}, {{"a.txt", "one\ntwo\nthree\n"}});
        std::string keys;
        for (int i = 0; i < 2000; ++i) {
            char key = static_cast<char>(random() & 0xFF);
            // A "q" after ":" would end the session early; keep the run going.
            if (key == 'q') key = 'w';
            keys += key;
        }
        session.keys(keys);
        EXPECT_FALSE(session.exited()) << session.exitMessage();
        // Random keys edit the text; what must hold is its structure.
        EXPECT_EQ(checkLineList(), nullptr);
        EXPECT_TRUE(heapIsConsistent());
    }
}

}  // namespace
}  // namespace zu::test
