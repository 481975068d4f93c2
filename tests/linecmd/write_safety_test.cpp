// Writing never loses text: a file written in place keeps its old text
// safe until the new text is complete; a backup cut short stops the write;
// a file that a new one cannot stand in for (other links, special bits, an
// owner the user cannot give) keeps its inode; a file the user may not
// write is not replaced; only a plain file is replaced by a backup; a name
// near the system's limit is written like any; and a change another
// program made to the current file is not overwritten without w!.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "harness/scratch_dir.h"
#include "line_command_support.h"
#include "linecmd/line_command.h"
#include "options/option_values.h"
#include "platform/platform_test_hooks.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

constexpr uid_t NOBODY = 65534;

std::vector<std::string> namesIn(const std::string& directory) {
    std::vector<std::string> found;
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                found.push_back(entry->d_name);
        ::closedir(dir);
    }
    std::sort(found.begin(), found.end());
    return found;
}

void writeOutside(const std::string& name, const std::string& content) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr) << name;
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

// Runs body in a forked child given seconds to finish, so that a write
// that would wait for ever fails the test instead of hanging it. The child
// reports its failures by its exit status.
void withinSeconds(unsigned seconds, const std::function<void()>& body) {
    std::fflush(stdout);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(seconds);
        body();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "still waiting after " << seconds << " s";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failures in the child (above)";
}

// ---- the final rename refused --------------------------------------------

TEST(FinalRename, WhenTheNewTextCannotTakeTheNameTheOldFileStaysAsItWas) {
    // A file system may refuse the rename that puts the new text in place.
    // With a backup wanted the old file has gone to the backup's name by
    // then and comes back; either way it keeps its name, text, mode and
    // inode, and neither the new file made beside it nor a backup is left.
    for (bool backupWanted : {false, true}) {
        SCOPED_TRACE(backupWanted ? "with a backup" : "without a backup");
        FreshFileCommands fresh;
        SessionSetup setup;
        setup.args = {"a.txt"};
        setup.files = {{"a.txt", lf({"one", "two"})}};
        setup.modes = {{"a.txt", 0640}};
        Session s(setup);
        const ino_t inode = statOf(s.path("a.txt")).st_ino;
        s.keys(backupWanted ? ":se backup\r" : ":se nobackup\r");
        s.keys(":1up\r");
        refuseFinalRename(true);
        EXPECT_TRUE(commandFails(s, "w"));
        EXPECT_EQ(s.messageLine(), "Write not completed -- check available disk");
        EXPECT_EQ(s.file("a.txt"), lf({"one", "two"}));
        EXPECT_EQ(statOf(s.path("a.txt")).st_mode & 07777, 0640u);
        EXPECT_EQ(statOf(s.path("a.txt")).st_ino, inode);
        EXPECT_EQ(namesIn(s.directory()), std::vector<std::string>{"a.txt"});
        EXPECT_TRUE(modifiedFlag);

        // Once the rename goes through, the write does what it always does.
        refuseFinalRename(false);
        EXPECT_FALSE(commandFails(s, "w"));
        EXPECT_EQ(s.file("a.txt"), crlf({"ONE", "two"}));
        EXPECT_EQ(statOf(s.path("a.txt")).st_mode & 07777, 0640u);
        if (backupWanted) {
            EXPECT_EQ(namesIn(s.directory()), (std::vector<std::string>{"a.BAK", "a.txt"}));
            EXPECT_EQ(s.file("a.BAK"), lf({"one", "two"}));
        } else {
            EXPECT_EQ(namesIn(s.directory()), std::vector<std::string>{"a.txt"});
        }
    }
}

// ---- writing in place --------------------------------------------------

struct InPlace : ::testing::Test {
    FreshFileCommands fresh;
    ScratchDir tmp{"zu-safety"};  // the user's temporary directory, for the copy of the old text
    std::unique_ptr<Session> session;

    void SetUp() override {
        SessionSetup setup;
        setup.args = {"a.txt"};
        setup.files = {{"a.txt", lf({"one", "two"})}, {"b.txt", "old\n"}};
        setup.environment = {{"TMPDIR", tmp.path()}};
        session = std::make_unique<Session>(setup);
        session->keys(":1up\r");
    }
};

TEST_F(InPlace, AFailedWriteInPlacePutsTheOldTextBack) {
    // No new file can be made beside a.txt (as in a directory the user may
    // not write). The old text is 8 bytes: a disk full before they are
    // copied leaves no room for the copy, and the write is refused before
    // the file is touched; one full later fails the write, and the old
    // text goes back.
    struct Case {
        long bytes;
        const char* message;
    };
    const Case cases[] = {
        {0, "Can't write \"a.txt\" safely -- no room for a copy"},
        {5, "Can't write \"a.txt\" safely -- no room for a copy"},
        {8, "Write not completed -- check available disk"},
        {11, "Write not completed -- check available disk"},
        {16, "Write not completed -- check available disk"},
    };
    ino_t inode = statOf(session->path("a.txt")).st_ino;
    refuseFilesBeside(true);
    for (const Case& c : cases) {
        failWritesAfter(c.bytes);
        EXPECT_TRUE(commandFails(*session, "w")) << c.bytes;
        EXPECT_EQ(session->messageLine(), c.message) << c.bytes;
        EXPECT_EQ(session->file("a.txt"), lf({"one", "two"})) << c.bytes;
        EXPECT_EQ(statOf(session->path("a.txt")).st_ino, inode) << c.bytes;
        EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{}) << "copy left behind, " << c.bytes;
        EXPECT_TRUE(modifiedFlag);
    }
    failWritesAfter(-1);
    EXPECT_FALSE(commandFails(*session, "w"));
    EXPECT_EQ(session->file("a.txt"), crlf({"ONE", "two"}));
    EXPECT_EQ(statOf(session->path("a.txt")).st_ino, inode);
    EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{});
}

TEST_F(InPlace, WithoutRoomForACopyAFileIsNotWrittenInPlaceButADeviceIs) {
    ::setenv("TMPDIR", (tmp.path() + "/missing").c_str(), 1);
    refuseFilesBeside(true);
    EXPECT_TRUE(commandFails(*session, "w"));
    EXPECT_EQ(session->messageLine(), "Can't write \"a.txt\" safely -- no room for a copy");
    EXPECT_EQ(session->file("a.txt"), lf({"one", "two"}));
    // A device has no old text to keep.
    EXPECT_FALSE(commandFails(*session, "w! /dev/null"));
    EXPECT_EQ(session->messageLine(), "\"/dev/null\" 2 lines, 10 characters");
    // Where a new file can be made, no copy is needed.
    refuseFilesBeside(false);
    EXPECT_FALSE(commandFails(*session, "w"));
    EXPECT_EQ(session->file("a.txt"), crlf({"ONE", "two"}));
}

TEST_F(InPlace, ABackupCutShortStopsTheWrite) {
    // The append copies b.txt (4 bytes) to its backup; the write in place
    // copies a.txt (8 bytes) away first and then to its backup.
    struct Case {
        const char* command;
        bool inPlace;
        long bytes;
        const char* file;
        std::string content;
        const char* backupName;
        const char* message;
    };
    const Case cases[] = {
        {"w>> b.txt", false, 2, "b.txt", "old\n", "b.BAK", "Backup \"b.BAK\" not completed -- check available disk"},
        {"w", true, 10, "a.txt", lf({"one", "two"}), "a.BAK", "Backup \"a.BAK\" not completed -- check available disk"},
    };
    session->keys(":se backup\r");
    for (const Case& c : cases) {
        refuseFilesBeside(c.inPlace);
        failWritesAfter(c.bytes);
        EXPECT_TRUE(commandFails(*session, c.command)) << c.command;
        EXPECT_EQ(session->messageLine(), c.message) << c.command;
        EXPECT_EQ(session->file(c.file), c.content) << c.command;
        EXPECT_FALSE(session->fileExists(c.backupName)) << c.command;
        EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{}) << c.command;
    }
    // The next write of the name, with room, still makes the backup.
    failWritesAfter(-1);
    EXPECT_FALSE(commandFails(*session, "w")) << session->messageLine();
    EXPECT_EQ(session->file("a.BAK"), lf({"one", "two"}));
    EXPECT_EQ(session->file("a.txt"), crlf({"ONE", "two"}));
    EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{});
}

TEST_F(InPlace, ACopyThatCannotBeMadeIsRefusedWithItsReason) {
    // A temporary directory that is missing has no room for the copy; one
    // whose name the system cannot take is no disk matter.
    refuseFilesBeside(true);
    ::setenv("TMPDIR", (tmp.path() + "/" + std::string(300, 't')).c_str(), 1);
    EXPECT_TRUE(commandFails(*session, "w"));
    EXPECT_EQ(session->messageLine(), "Can't write \"a.txt\" safely -- File name too long");
    EXPECT_EQ(session->file("a.txt"), lf({"one", "two"}));
    EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{});
}

// Whatever else is at the backup's name (a FIFO, which would hold the copy
// up for ever; a link, which would take it to another file; a directory)
// stops the write before anything is touched, and is left as it is.
TEST(BackupName, OnlyAPlainFileIsReplacedByTheBackup) {
    struct Place {
        const char* what;
        mode_t type;
        int (*make)(const char* name);
    };
    const Place places[] = {
        {"a FIFO", S_IFIFO, [](const char* name) { return ::mkfifo(name, 0644); }},
        {"a link", S_IFLNK, [](const char* name) { return ::symlink("victim.txt", name); }},
        {"a directory", S_IFDIR, [](const char* name) { return ::mkdir(name, 0755); }},
    };
    struct Way {
        const char* command;
        bool inPlace;
        const char* file;
        const char* backupName;
        std::string content;
    };
    const Way ways[] = {
        {"w", false, "a.txt", "a.BAK", lf({"one", "two"})},
        {"w", true, "a.txt", "a.BAK", lf({"one", "two"})},
        {"w>> b.txt", false, "b.txt", "b.BAK", "old\n"},
    };
    withinSeconds(5, [&] {
        FreshFileCommands fresh;
        ScratchDir tmp("zu-safety");
        SessionSetup setup;
        setup.args = {"a.txt"};
        setup.files = {{"a.txt", lf({"one", "two"})}, {"b.txt", "old\n"}, {"victim.txt", "victim\n"}};
        setup.environment = {{"TMPDIR", tmp.path()}};
        Session session(setup);
        session.keys(":se backup\r:1up\r");
        for (const Place& place : places) {
            for (const Way& way : ways) {
                const std::string what =
                    std::string(place.what) + ", " + way.command + (way.inPlace ? " in place" : "");
                const std::string backupName = session.path(way.backupName);
                ASSERT_EQ(place.make(backupName.c_str()), 0) << what;
                refuseFilesBeside(way.inPlace);
                EXPECT_TRUE(commandFails(session, way.command)) << what;
                EXPECT_EQ(session.messageLine(), std::string("Can't make backup \"") + way.backupName +
                                                     "\" -- not a plain file")
                    << what;
                EXPECT_EQ(session.file(way.file), way.content) << what;
                EXPECT_EQ(statOf(backupName).st_mode & S_IFMT, place.type) << what;
                EXPECT_EQ(session.file("victim.txt"), "victim\n") << what;
                EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{}) << what;
                std::error_code ignored;
                std::filesystem::remove(backupName, ignored);
            }
        }
        // With the name free again the backup is made.
        refuseFilesBeside(true);
        EXPECT_FALSE(commandFails(session, "w")) << session.messageLine();
        EXPECT_EQ(session.file("a.BAK"), lf({"one", "two"}));
    });
}

TEST_F(InPlace, AFileANewOneCannotStandInForKeepsItsInode) {
    struct Case {
        const char* what;
        unsigned mode;
        bool linked;
    };
    const Case cases[] = {
        {"another hard link", 0644, true},
        {"set-user-ID", 04755, false},
        {"set-group-ID", 02755, false},
        {"sticky", 01644, false},
    };
    for (const Case& c : cases) {
        session->writeFile("a.txt", lf({"one", "two"}));
        ::chmod(session->path("a.txt").c_str(), c.mode);
        std::remove(session->path("link.txt").c_str());
        if (c.linked) {
            ASSERT_EQ(::link(session->path("a.txt").c_str(), session->path("link.txt").c_str()), 0);
        }
        ino_t inode = statOf(session->path("a.txt")).st_ino;
        EXPECT_FALSE(commandFails(*session, "w!")) << c.what;
        EXPECT_EQ(statOf(session->path("a.txt")).st_ino, inode) << c.what;
        EXPECT_EQ(statOf(session->path("a.txt")).st_mode & 07777, c.mode) << c.what;
        EXPECT_EQ(session->file("a.txt"), crlf({"ONE", "two"})) << c.what;
        if (c.linked) {
            EXPECT_EQ(session->file("link.txt"), crlf({"ONE", "two"})) << c.what;
        }
        EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{}) << c.what;
    }
}

// Extended attributes (an access control list is one) go with the text to
// the new file that replaces the old one.
TEST_F(InPlace, ExtendedAttributesGoWithTheText) {
    session->writeFile("a.txt", lf({"one", "two"}));
    const std::string name = session->path("a.txt");
    const char value[] = "kept";
    if (::setxattr(name.c_str(), "user.zu.note", value, sizeof value - 1, 0) != 0)
        GTEST_SKIP() << "no user attributes on this file system";
    EXPECT_FALSE(commandFails(*session, "w!")) << session->messageLine();
    EXPECT_EQ(session->file("a.txt"), crlf({"ONE", "two"}));
    char got[16] = {};
    ASSERT_EQ(::getxattr(name.c_str(), "user.zu.note", got, sizeof got), static_cast<ssize_t>(sizeof value - 1));
    EXPECT_STREQ(got, value);
    EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{});
}

// ---- a change made elsewhere ------------------------------------------

// What another program does to a.txt after the editor loaded it.
void rewriteLonger(Session& s) { s.writeFile("a.txt", "other program\n"); }
// The same size, the time moved on by one nanosecond only.
void rewriteSameSize(Session& s) {
    struct stat before = statOf(s.path("a.txt"));
    s.writeFile("a.txt", "uno\ndos\n");
    struct timespec times[2] = {before.st_atim, before.st_mtim};
    if (++times[1].tv_nsec == 1000000000) times[1] = {times[1].tv_sec + 1, 0};
    ::utimensat(AT_FDCWD, s.path("a.txt").c_str(), times, 0);
}
// The same size, and the times put back as they were (touch -r, cp -p,
// rsync -t): only the change time, which no program can set, moved.
void rewriteTimePutBack(Session& s) {
    const std::string name = s.path("a.txt");
    const struct stat before = statOf(name);
    s.writeFile("a.txt", "uno\ndos\n");
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    // The change time follows a clock that moves in ticks: the times are put
    // back until it shows a later tick than the one the file was loaded at.
    for (int tries = 0; tries < 1000; ++tries) {
        ::utimensat(AT_FDCWD, name.c_str(), times, 0);
        const struct stat now = statOf(name);
        if (now.st_ctim.tv_sec != before.st_ctim.tv_sec || now.st_ctim.tv_nsec != before.st_ctim.tv_nsec) return;
        ::usleep(1000);
    }
}
// A new file renamed over it, with the size and time of the old.
void replaceAlike(Session& s) {
    struct stat before = statOf(s.path("a.txt"));
    s.writeFile("new.tmp", "uno\ndos\n");
    struct timespec times[2] = {before.st_atim, before.st_mtim};
    ::utimensat(AT_FDCWD, s.path("new.tmp").c_str(), times, 0);
    std::rename(s.path("new.tmp").c_str(), s.path("a.txt").c_str());
}
void removeIt(Session& s) { std::remove(s.path("a.txt").c_str()); }

TEST(ChangedOnDisk, TheCurrentFileIsNotOverwrittenWithoutBang) {
    FreshFileCommands fresh;
    struct Case {
        const char* what;
        void (*outside)(Session&);
        const char* command;
        bool refused;
        std::string content;  // of a.txt afterwards
    };
    const std::string other = "other program\n";
    const std::string ours = crlf({"ONE", "two"});
    const Case cases[] = {
        {"rewritten, w", rewriteLonger, "w", true, other},
        {"rewritten, w>>", rewriteLonger, "w>>", true, other},
        {"rewritten, a range", rewriteLonger, "1w", true, other},
        {"rewritten, wq", rewriteLonger, "wq", true, other},
        {"rewritten, x", rewriteLonger, "x", true, other},
        {"rewritten, ZZ", rewriteLonger, nullptr, true, other},
        {"same size, nanoseconds later", rewriteSameSize, "w", true, "uno\ndos\n"},
        {"same size, time put back", rewriteTimePutBack, "w", true, "uno\ndos\n"},
        {"replaced alike", replaceAlike, "w", true, "uno\ndos\n"},
        {"rewritten, w!", rewriteLonger, "w!", false, ours},
        {"rewritten, x!", rewriteLonger, "x!", false, ours},
        {"rewritten, w! by name", rewriteLonger, "w! a.txt", false, ours},
        {"deleted", removeIt, "w", false, ours},
        {"untouched", nullptr, "w", false, ours},
    };
    for (const Case& c : cases) {
        Session session({"a.txt"}, {{"a.txt", lf({"one", "two"})}});
        session.keys(":1up\r");
        if (c.outside) c.outside(session);
        if (c.command)
            EXPECT_EQ(commandFails(session, c.command), c.refused) << c.what;
        else
            session.keys("ZZ");
        if (c.refused) {
            EXPECT_EQ(session.messageLine(), "\"a.txt\" changed on disk since it was read, use w! to overwrite")
                << c.what;
            EXPECT_FALSE(session.exited()) << c.what;
            EXPECT_TRUE(modifiedFlag) << c.what;
        }
        EXPECT_EQ(session.file("a.txt"), c.content) << c.what;
    }
}

// The lines would go somewhere else than the file they came from: a plain
// file that is now something else has changed, and only w! writes there.
TEST(ChangedOnDisk, APlainFileThatBecameSomethingElseHasChanged) {
    FreshFileCommands fresh;
    struct Case {
        const char* what;
        mode_t type;
        int (*make)(const char* name);
        const char* forced;  // the message of w!
    };
    const Case cases[] = {
        {"a FIFO", S_IFIFO, [](const char* name) { return ::mkfifo(name, 0644); },
         "\"a.txt\" is a pipe with no reader"},
        {"a link to a device", S_IFLNK, [](const char* name) { return ::symlink("/dev/null", name); },
         "\"a.txt\" 2 lines, 10 characters"},
        {"a directory", S_IFDIR, [](const char* name) { return ::mkdir(name, 0755); }, "Can't open \"a.txt\""},
    };
    for (const Case& c : cases) {
        Session session({"a.txt"}, {{"a.txt", lf({"one", "two"})}});
        session.keys(":1up\r");
        const std::string name = session.path("a.txt");
        ASSERT_EQ(::unlink(name.c_str()), 0);
        ASSERT_EQ(c.make(name.c_str()), 0) << c.what;
        EXPECT_TRUE(commandFails(session, "w")) << c.what;
        EXPECT_EQ(session.messageLine(), "\"a.txt\" changed on disk since it was read, use w! to overwrite") << c.what;
        EXPECT_EQ(statOf(name).st_mode & S_IFMT, c.type) << c.what;
        commandFails(session, "w!");
        EXPECT_EQ(session.messageLine(), c.forced) << c.what;
        EXPECT_EQ(statOf(name).st_mode & S_IFMT, c.type) << c.what;
    }
}

// ---- names near the system's limit --------------------------------------

// The system takes names of up to 255 bytes. The new file beside the
// target and the copy of its old text are named after it, and must fit too.
TEST(LongNames, AFileNamedNearTheLimitIsWrittenEveryWay) {
    struct Way {
        const char* what;
        bool refusedBeside;
        bool linked;
        bool sameInode;
    };
    const Way ways[] = {
        {"beside", false, false, false},
        {"in place, no new file beside", true, false, true},
        {"in place, another link", false, true, true},
    };
    for (std::size_t length : {247u, 251u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".txt";
        for (const Way& way : ways) {
            SCOPED_TRACE(std::to_string(length) + " bytes, " + way.what);
            FreshFileCommands fresh;
            ScratchDir tmp("zu-safety");
            SessionSetup setup;
            setup.args = {name};
            setup.files = {{name, lf({"one", "two"})}};
            setup.environment = {{"TMPDIR", tmp.path()}};
            Session session(setup);
            std::vector<std::string> names = {name};
            if (way.linked) {
                ASSERT_EQ(::link(session.path(name).c_str(), session.path("link").c_str()), 0);
                names.insert(names.begin(), "link");
            }
            const ino_t inode = statOf(session.path(name)).st_ino;
            refuseFilesBeside(way.refusedBeside);
            session.keys(":1up\r");
            EXPECT_FALSE(commandFails(session, "w")) << session.messageLine();
            EXPECT_EQ(session.file(name), crlf({"ONE", "two"}));
            EXPECT_EQ(statOf(session.path(name)).st_ino == inode, way.sameInode);
            EXPECT_EQ(namesIn(session.directory()), names);
            EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{});
        }
    }
}

TEST(ChangedOnDisk, TheEditorsOwnWritesAndOtherNamesAreNotChanges) {
    FreshFileCommands fresh;
    Session session({"a.txt"}, {{"a.txt", lf({"one", "two"})}});
    session.keys(":1up\r");
    // Its own writes of the file, replaced or appended to, are the version
    // it knows.
    EXPECT_FALSE(commandFails(session, "w"));
    EXPECT_FALSE(commandFails(session, "1w>> a.txt"));
    session.keys(":2up\r");
    EXPECT_FALSE(commandFails(session, "w"));
    EXPECT_EQ(session.file("a.txt"), crlf({"ONE", "TWO"}));
    // Another name is never refused by this rule, nor does it count.
    session.writeFile("b.txt", "b\n");
    EXPECT_FALSE(commandFails(session, "w! b.txt"));
    session.writeFile("b.txt", "b again\n");
    EXPECT_FALSE(commandFails(session, "w"));
    // A reload takes the file as it is now.
    session.writeFile("a.txt", "changed\n");
    session.keys(":e!\r:1up\r");
    EXPECT_FALSE(commandFails(session, "w"));
    EXPECT_EQ(session.file("a.txt"), crlf({"CHANGED"}));
}

TEST(ChangedOnDisk, ANewFileThatAppearedCountsAsChanged) {
    FreshFileCommands fresh;
    Session session({"new.txt"}, {});
    session.keys("inew\x1b");
    session.writeFile("new.txt", "someone else's\n");
    EXPECT_TRUE(commandFails(session, "w"));
    EXPECT_EQ(session.messageLine(), "\"new.txt\" changed on disk since it was read, use w! to overwrite");
    EXPECT_EQ(session.file("new.txt"), "someone else's\n");
    // So is a file at a name given to the buffer with f.
    session.keys(":e! b.txt\r");
    session.writeFile("c.txt", "c\n");
    session.keys(":f c.txt\r");
    EXPECT_TRUE(commandFails(session, "w"));
    EXPECT_EQ(session.file("c.txt"), "c\n");
}

// ---- as a user who is not root -----------------------------------------

// Runs body as the user nobody: in a forked child when the tests run as
// root (for whom every file may be written), directly otherwise. The
// child reports its failures by its exit status. shared is a directory
// nobody owns, which prepare fills first, still as root. Unlike every
// other scratch directory it lies under TMPDIR (else /tmp), not under
// ZU_TEST_TMP, which is in the build tree: the user's clone may sit below
// a directory closed to others, and the child works in shared, never in a
// directory it could not enter.
void asUnprivileged(const std::function<void(const std::string& shared)>& prepare,
                    const std::function<void(const std::string& shared)>& body) {
    ScratchDir base("zu-safety", std::filesystem::temp_directory_path());
    ASSERT_FALSE(base.path().empty());
    std::string shared = base / "shared";
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    prepare(shared);
    if (::geteuid() != 0) {
        body(shared);
        return;
    }
    ::chmod(base.path().c_str(), 0755);
    ASSERT_EQ(::chown(shared.c_str(), NOBODY, NOBODY), 0);
    std::fflush(stdout);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(NOBODY, NOBODY, NOBODY) != 0 ||
            ::setresuid(NOBODY, NOBODY, NOBODY) != 0)
            ::_exit(77);
        ::setenv("ZU_TEST_TMP", shared.c_str(), 1);
        if (::chdir(shared.c_str()) != 0) ::_exit(78);
        body(shared);
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot switch to user nobody";
    if (WEXITSTATUS(status) == 78) GTEST_SKIP() << "user nobody cannot enter " << shared;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failures as user nobody (above)";
}

std::string contentOf(const std::string& name) {
    std::string text;
    if (std::FILE* file = std::fopen(name.c_str(), "rb")) {
        char buffer[256];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

TEST(WriteAsUser, AFileTheUserMayNotWriteIsNotReplaced) {
    FreshFileCommands fresh;
    asUnprivileged([](const std::string&) {},
                   [](const std::string&) {
                       SessionSetup setup;
                       setup.args = {"ro.txt"};
                       setup.files = {{"ro.txt", "old\n"}};
                       setup.modes = {{"ro.txt", 0444}};
                       Session session(setup);
                       session.keys(":1up\r");
                       for (const char* command : {"w", "w!", "w! ro.txt", "w>> ro.txt"}) {
                           EXPECT_TRUE(commandFails(session, command)) << command;
                           EXPECT_EQ(session.messageLine(), "Can't open \"ro.txt\"") << command;
                           EXPECT_EQ(session.file("ro.txt"), "old\n") << command;
                           EXPECT_EQ(statOf(session.path("ro.txt")).st_mode & 07777, 0444u) << command;
                       }
                       EXPECT_EQ(namesIn(session.directory()), std::vector<std::string>{"ro.txt"});
                   });
}

TEST(WriteAsUser, SpecialBitsAnOwnerAndADirectoryTheUserMayNotWriteAreKept) {
    FreshFileCommands fresh;
    // Made before the switch: a file of root's that anyone may write, in
    // nobody's directory; and a directory of root's that holds a file of
    // nobody's (the user may write the file but make nothing beside it).
    auto prepare = [](const std::string& dir) {
        writeOutside(dir + "/roots.txt", "old\n");
        ::chmod((dir + "/roots.txt").c_str(), 0666);
        ASSERT_EQ(::mkdir((dir + "/locked").c_str(), 0755), 0);
        writeOutside(dir + "/locked/mine.txt", "old\n");
        if (::geteuid() == 0)
            ASSERT_EQ(::chown((dir + "/locked/mine.txt").c_str(), NOBODY, NOBODY), 0);
        else
            ::chmod((dir + "/locked").c_str(), 0555);
    };
    asUnprivileged(prepare, [](const std::string& dir) {
        struct Case {
            std::string name;
            unsigned mode;
        };
        const Case cases[] = {
            {"suid.txt", 04755},
            {dir + "/roots.txt", 0666},
            {dir + "/locked/mine.txt", 0644},
        };
        SessionSetup setup;
        setup.args = {"suid.txt"};
        setup.files = {{"suid.txt", "old\n"}};
        Session session(setup);
        session.keys(":1up\r");
        for (const Case& c : cases) {
            ::chmod(c.name.c_str(), c.mode);
            struct stat before = statOf(c.name);
            EXPECT_FALSE(commandFails(session, "w! " + c.name)) << c.name << ": " << session.messageLine();
            struct stat after = statOf(c.name);
            EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
            EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
            EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
            EXPECT_EQ(contentOf(c.name), "OLD\r\n") << c.name;
            // A disk that fills during the next write: the old text (5
            // bytes) is copied away, the new text fails, the old comes back.
            failWritesAfter(7);
            EXPECT_TRUE(commandFails(session, "w! " + c.name)) << c.name;
            failWritesAfter(-1);
            EXPECT_EQ(session.messageLine(), "Write not completed -- check available disk") << c.name;
            after = statOf(c.name);
            EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
            EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
            EXPECT_EQ(contentOf(c.name), "OLD\r\n") << c.name;
        }
        // So that the directory can be removed again (when it is the user's).
        ::chmod((dir + "/locked").c_str(), 0755);
    });
}

}  // namespace
}  // namespace zu::test
