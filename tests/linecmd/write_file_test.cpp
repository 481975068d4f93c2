// Writing files: the bytes on disk (CR LF, ranges, append), the overwrite
// check, backups once per name, every message of a write, and the writes
// that fail, which must leave the old file exactly as it was.
#include <dirent.h>
#include <unistd.h>

#include <cstring>

#include "line_command_support.h"
#include "linecmd/line_command.h"
#include "options/option_values.h"
#include "platform/platform_test_hooks.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

struct WriteFile : ::testing::Test {
    FreshFileCommands fresh;
    Session session{{"a.txt"}, {{"a.txt", lf({"one", "two"})}, {"b.txt", "old\n"}}};

    // A change the editor makes itself: the first line upper-cased.
    void change() {
        session.keys(":1up\r");
        ASSERT_TRUE(modifiedFlag);
    }
    // The names in the session's directory, to show that nothing is left
    // behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        if (DIR* dir = ::opendir(session.directory().c_str())) {
            while (dirent* entry = ::readdir(dir))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    found.push_back(entry->d_name);
            ::closedir(dir);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(WriteFile, LinesGoToDiskWithCrLfAndTheMessageCountsThem) {
    change();
    EXPECT_FALSE(commandFails(session, "w"));
    EXPECT_EQ(session.file("a.txt"), crlf({"ONE", "two"}));
    EXPECT_EQ(session.messageLine(), "\"a.txt\" 2 lines, 10 characters");
    EXPECT_FALSE(modifiedFlag);
}

TEST_F(WriteFile, NamesRangesAndTheModifiedFlag) {
    struct Case {
        const char* command;
        const char* file;
        std::string content;
        const char* message;
        bool modified;  // afterwards, from a changed buffer
    };
    const Case cases[] = {
        {"w new.txt", "new.txt", crlf({"ONE", "two"}), "\"new.txt\" [New file] 2 lines, 10 characters", false},
        // A range of the buffer leaves it changed, even written to its own file.
        {"2w! a.txt", "a.txt", crlf({"two"}), "\"a.txt\" 1 lines, 5 characters", true},
        {"1,$w! a.txt", "a.txt", crlf({"ONE", "two"}), "\"a.txt\" 2 lines, 10 characters", false},
        {"w>> b.txt", "b.txt", "old\n" + crlf({"ONE", "two"}), "Appending to \"b.txt\" 2 lines, 10 characters", false},
        {"1w>> c.txt", "c.txt", crlf({"ONE"}), "Appending to \"c.txt\" [New file] 1 lines, 5 characters", true},
        // Without a name all three replace the current file.
        {"w>>", "a.txt", crlf({"ONE", "two"}), "\"a.txt\" 2 lines, 10 characters", false},
        // A drive alone names the current file on it.
        {"w a:", "a:a.txt", crlf({"ONE", "two"}), "\"a:a.txt\" [New file] 2 lines, 10 characters", false},
    };
    for (const Case& c : cases) {
        session.writeFile("a.txt", lf({"one", "two"}));
        session.writeFile("b.txt", "old\n");
        std::remove(session.path("c.txt").c_str());
        std::remove(session.path("new.txt").c_str());
        std::remove(session.path("a:a.txt").c_str());
        // a.txt was put back from outside: loading it again keeps the
        // write without a name from taking that for a change made elsewhere.
        session.keys(":e!\r");
        change();
        EXPECT_FALSE(commandFails(session, c.command)) << c.command;
        EXPECT_EQ(session.file(c.file), c.content) << c.command;
        EXPECT_EQ(session.messageLine(), c.message) << c.command;
        EXPECT_EQ(modifiedFlag, c.modified) << c.command;
    }
}

TEST_F(WriteFile, AnExistingFileIsOnlyReplacedWhenAskedFor) {
    change();
    // The current file's own name counts as any other name.
    EXPECT_TRUE(commandFails(session, "w a.txt"));
    EXPECT_EQ(session.messageLine(), "\"a.txt\" exists, use w! (or x!) to overwrite");
    EXPECT_TRUE(commandFails(session, "w b.txt"));
    EXPECT_EQ(session.file("b.txt"), "old\n");
    EXPECT_EQ(session.file("a.txt"), lf({"one", "two"}));
    // Existing but unreadable still exists.
    ::chmod(session.path("b.txt").c_str(), 0);
    EXPECT_TRUE(commandFails(session, "w b.txt"));
    ::chmod(session.path("b.txt").c_str(), 0644);
    EXPECT_TRUE(modifiedFlag);
    EXPECT_FALSE(commandFails(session, "w! b.txt"));
    EXPECT_EQ(session.file("b.txt"), crlf({"ONE", "two"}));
}

TEST_F(WriteFile, PlacesThatCannotBeWritten) {
    struct Case {
        const char* command;
        const char* message;
    };
    session.writeFile("sub/x.txt", "x\n");
    const Case cases[] = {
        {"w! sub", "Can't open \"sub\""},
        {"w nodir/x.txt", "Can't open \"nodir/x.txt\""},
        {"w! /dev/full", "Write not completed -- check available disk"},
    };
    change();
    for (const Case& c : cases) {
        EXPECT_TRUE(commandFails(session, c.command)) << c.command;
        EXPECT_EQ(session.messageLine(), c.message) << c.command;
        EXPECT_TRUE(modifiedFlag) << c.command;
    }
    // A device is written where it is, never replaced by a file.
    EXPECT_TRUE(S_ISCHR(statOf("/dev/full").st_mode));
}

TEST_F(WriteFile, AFailedWriteLeavesTheOldFileAsItWas) {
    ::chmod(session.path("a.txt").c_str(), 0640);
    const std::vector<std::string> before = names();
    change();
    for (long bytes : {0L, 3L, 7L}) {
        failWritesAfter(bytes);
        EXPECT_TRUE(commandFails(session, "w")) << bytes;
        EXPECT_EQ(session.messageLine(), "Write not completed -- check available disk");
        EXPECT_EQ(session.file("a.txt"), lf({"one", "two"})) << bytes;
        EXPECT_EQ(statOf(session.path("a.txt")).st_mode & 07777, 0640u);
        // The half-written new file is gone again.
        EXPECT_EQ(names(), before) << bytes;
        EXPECT_TRUE(modifiedFlag);
    }
    failWritesAfter(-1);
    EXPECT_FALSE(commandFails(session, "w"));
    EXPECT_EQ(session.file("a.txt"), crlf({"ONE", "two"}));
}

TEST_F(WriteFile, AFailedAppendIsCutBackToTheOldLength) {
    change();
    failWritesAfter(4);
    EXPECT_TRUE(commandFails(session, "w>> b.txt"));
    EXPECT_EQ(session.messageLine(), "Write not completed -- check available disk");
    EXPECT_EQ(session.file("b.txt"), "old\n");
    // An append that made the file removes it again.
    EXPECT_TRUE(commandFails(session, "w>> c.txt"));
    EXPECT_FALSE(session.fileExists("c.txt"));
}

TEST_F(WriteFile, TheNewTextReplacesTheFileKeepingItsPermissions) {
    ::chmod(session.path("a.txt").c_str(), 0604);
    ino_t oldInode = statOf(session.path("a.txt")).st_ino;
    change();
    EXPECT_FALSE(commandFails(session, "w"));
    struct stat after = statOf(session.path("a.txt"));
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_NE(after.st_ino, oldInode);  // a new file took the name
    EXPECT_EQ(session.file("a.txt"), crlf({"ONE", "two"}));
}

TEST_F(WriteFile, WhereNoNewFileCanBeMadeTheFileIsWrittenInPlace) {
    ino_t oldInode = statOf(session.path("a.txt").c_str()).st_ino;
    refuseFilesBeside(true);
    change();
    EXPECT_FALSE(commandFails(session, "w"));
    EXPECT_EQ(statOf(session.path("a.txt")).st_ino, oldInode);
    EXPECT_EQ(session.file("a.txt"), crlf({"ONE", "two"}));
    // A new file is made where it is, too.
    EXPECT_FALSE(commandFails(session, "w fresh.txt"));
    EXPECT_EQ(session.file("fresh.txt"), crlf({"ONE", "two"}));
}

TEST_F(WriteFile, ASymbolicLinkIsWrittenThroughAndStaysALink) {
    session.writeFile("real/target.txt", "real\n");
    ASSERT_EQ(::symlink("real/target.txt", session.path("link.txt").c_str()), 0);
    ASSERT_EQ(::symlink("link.txt", session.path("link2.txt").c_str()), 0);
    change();
    EXPECT_FALSE(commandFails(session, "w! link2.txt"));
    EXPECT_TRUE(S_ISLNK(statOf(session.path("link.txt")).st_mode));
    EXPECT_TRUE(S_ISLNK(statOf(session.path("link2.txt")).st_mode));
    EXPECT_EQ(session.file("real/target.txt"), crlf({"ONE", "two"}));
    // A link to a file not there yet makes that file.
    ASSERT_EQ(::symlink("real/later.txt", session.path("dangling.txt").c_str()), 0);
    EXPECT_FALSE(commandFails(session, "w! dangling.txt"));
    EXPECT_EQ(session.file("real/later.txt"), crlf({"ONE", "two"}));
}

TEST_F(WriteFile, ABackupIsMadeOnTheFirstWriteOfANameOnly) {
    session.keys(":set backup\r");
    change();
    EXPECT_FALSE(commandFails(session, "w"));
    EXPECT_EQ(session.file("a.BAK"), lf({"one", "two"}));
    EXPECT_EQ(session.file("a.txt"), crlf({"ONE", "two"}));
    session.keys(":2up\r");
    EXPECT_FALSE(commandFails(session, "w"));
    EXPECT_EQ(session.file("a.BAK"), lf({"one", "two"}));
    EXPECT_EQ(session.file("a.txt"), crlf({"ONE", "TWO"}));
    // A name written before backups were asked for is not backed up either.
    session.keys(":set nobackup\r");
    EXPECT_FALSE(commandFails(session, "w! b.txt"));
    session.keys(":set backup\r");
    EXPECT_FALSE(commandFails(session, "w! b.txt"));
    EXPECT_FALSE(session.fileExists("b.BAK"));
}

TEST_F(WriteFile, BackupNamesAndTheFilesTheyKeep) {
    struct Case {
        const char* file;
        const char* backupName;
    };
    const Case cases[] = {
        {"notes.txt", "notes.BAK"},  {"archive.tar.gz", "archive.tar.BAK"}, {"README", "README.BAK"},
        {".profile", ".profile.BAK"}, {"dir.d/plain", "dir.d/plain.BAK"},
    };
    session.keys(":set backup\r");
    for (const Case& c : cases) {
        session.writeFile(c.file, "before\n");
        EXPECT_FALSE(commandFails(session, std::string("w! ") + c.file)) << c.file;
        EXPECT_EQ(session.file(c.backupName), "before\n") << c.file;
        EXPECT_EQ(session.file(c.file), crlf({"one", "two"})) << c.file;
    }
    // An existing backup is replaced; appending keeps the old text both in
    // the file and in its backup.
    session.writeFile("b.BAK", "stale\n");
    EXPECT_FALSE(commandFails(session, "w>> b.txt"));
    EXPECT_EQ(session.file("b.BAK"), "old\n");
    EXPECT_EQ(session.file("b.txt"), "old\n" + crlf({"one", "two"}));
    // A file whose backup name is its own name gets no backup.
    session.writeFile("x.BAK", "own\n");
    EXPECT_FALSE(commandFails(session, "w! x.BAK"));
    EXPECT_EQ(session.file("x.BAK"), crlf({"one", "two"}));
    // A failed write makes no backup, and the next one still does.
    session.writeFile("late.txt", "first\n");
    failWritesAfter(2);
    EXPECT_TRUE(commandFails(session, "w! late.txt"));
    EXPECT_FALSE(session.fileExists("late.BAK"));
    failWritesAfter(-1);
    EXPECT_FALSE(commandFails(session, "w! late.txt"));
    EXPECT_EQ(session.file("late.BAK"), "first\n");
}

TEST_F(WriteFile, WritingLinesTheBufferDoesNotHoldFails) {
    EXPECT_EQ(writeLines(headNode->next, 3, session.path("c.txt").c_str(), WriteMode::replace, WRITE_ANYWAY),
              Outcome::failed);
    EXPECT_FALSE(session.fileExists("c.txt"));
    EXPECT_EQ(writeLines(headNode->next->next, 1, session.path("c.txt").c_str(), WriteMode::replace, WRITE_ANYWAY),
              Outcome::done);
    EXPECT_EQ(session.file("c.txt"), crlf({"two"}));
}

}  // namespace
}  // namespace zu::test
