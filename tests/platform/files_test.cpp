/*
 * Runs the file layer on real files in scratch directories: text written and read back, names
 * searched along PATH, new names made from a file's own, and changes undone when the program ends.
 * The tests of signals, exit and the file-size limit fork a child, since these would otherwise end
 * or alter the test process itself. The child sets up its handlers or limits first, then makes or
 * notes the change, and the parent waits for it before judging the wait status and the files left
 * behind.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/partial_file.h"
#include "platform/platform_test_hooks.h"
#include "platform/program.h"
#include "platform/terminal.h"
#include "platform_test_support.h"

namespace zu {
namespace {

using test::readFile;
using test::ScopedEnv;
using test::ScratchDir;
using test::WorkingDirectory;
using test::writeFile;

TEST(Files, TextIsWrittenWithCrLfOrAsItIsAndReadBackUntranslated) {
    ScratchDir dir;
    std::string name = dir / "out.txt";
    std::FILE* f = openForWriting(name.c_str(), false);
    ASSERT_NE(f, nullptr);
    // With true, each \n becomes \r\n whatever stands before it, so the \r\n after "two" comes out
    // as \r\r\n.
    EXPECT_EQ(writeText(f, "one\n\ntwo\r\nthree", true), Outcome::done);
    std::fclose(f);
    EXPECT_EQ(readFile(name), "one\r\n\r\ntwo\r\r\nthree");

    // Opening with true appends: the first "\n" written now ends the line "three" left open above.
    f = openForWriting(name.c_str(), true);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(writeText(f, "\n4\n", true), Outcome::done);
    EXPECT_EQ(writeText(f, "five\nsix\r\n", false), Outcome::done);
    std::fclose(f);
    EXPECT_EQ(readFile(name), "one\r\n\r\ntwo\r\r\nthree\r\n4\r\nfive\nsix\r\n");

    f = openForReading(name.c_str());
    ASSERT_NE(f, nullptr);
    // The file holds 33 bytes at this point, so one read into 64 takes all of it.
    char bytes[64] = {};
    std::size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    EXPECT_EQ(std::string(bytes, n), readFile(name));
}

TEST(Files, WritingAnewTruncates) {
    ScratchDir dir;
    std::string name = dir / "t";
    // Longer than the new text on purpose: without truncation its tail would follow "new".
    writeFile(name, "a much longer old content");
    std::FILE* f = openForWriting(name.c_str(), false);
    ASSERT_NE(f, nullptr);
    writeText(f, "new", true);
    std::fclose(f);
    EXPECT_EQ(readFile(name), "new");
}

TEST(Files, WriteErrorIsReported) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "no /dev/full";
    // Without a buffer the device refuses the write inside writeText. With one, the error could
    // stay hidden until fclose.
    std::setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_EQ(writeText(full, "line\n", false), Outcome::failed);
    std::fclose(full);
}

TEST(Files, DirectoryIsNotAFileToRead) {
    ScratchDir dir;
    // On Linux fopen opens a directory for reading and only the later read fails, so the opener
    // has to refuse it itself.
    EXPECT_EQ(openForReading(dir.path().c_str()), nullptr);
    EXPECT_EQ(openForReading((dir / "missing").c_str()), nullptr);
    // Existing is a wider question than being readable as a file: a directory counts.
    EXPECT_TRUE(fileExists(dir.path().c_str()));
    EXPECT_FALSE(fileExists((dir / "missing").c_str()));
}

TEST(Files, NoFollowRefusesASymbolicLink) {
    ScratchDir dir;
    std::string target = dir / "target";
    std::string link = dir / "pzutemp1.pzu";
    writeFile(target, "keep me");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    // The third argument is the guard against links. It has to hold for writing anew and for
    // appending alike.
    EXPECT_EQ(openForWriting(link.c_str(), false, true), nullptr);
    EXPECT_EQ(openForWriting(link.c_str(), true, true), nullptr);
    // Checks that the refusal came before any truncation could reach the link's target.
    EXPECT_EQ(readFile(target), "keep me");
    // Without the guard the link is followed, as for any file the user names.
    std::FILE* f = openForWriting(link.c_str(), false, false);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // The same call without the guard empties the target, which shows that the guard made the
    // difference above.
    EXPECT_EQ(readFile(target), "");
}

TEST(Files, RenameAndRemove) {
    ScratchDir dir;
    std::string a = dir / "A.TXT", b = dir / "A.BAK";
    writeFile(a, "x");
    EXPECT_EQ(renameFile(a.c_str(), b.c_str()), Outcome::done);
    EXPECT_FALSE(fileExists(a.c_str()));
    EXPECT_EQ(readFile(b), "x");
    // The first rename took the source away, so the second has nothing to move.
    EXPECT_EQ(renameFile(a.c_str(), b.c_str()), Outcome::failed);
    EXPECT_EQ(removeFile(b.c_str()), Outcome::done);
    EXPECT_EQ(removeFile(b.c_str()), Outcome::failed);
}

TEST(Files, CurrentDirectoryIsCutToTheBuffer) {
    ScratchDir dir;
    WorkingDirectory cwd(dir.path());
    char full[4096];
    ASSERT_TRUE(currentDirectory(full, sizeof full));
    char real[4096];
    // The system reports the working directory with links resolved, so the scratch path is
    // resolved before comparing.
    ASSERT_NE(::realpath(dir.path().c_str(), real), nullptr);
    EXPECT_STREQ(full, real);
    // Five bytes leave room for four characters and the terminator. A cut directory still counts
    // as success, unlike a cut name in searchAlongPath.
    char small[5] = "zzzz";
    ASSERT_TRUE(currentDirectory(small, sizeof small));
    EXPECT_EQ(std::string(small), std::string(real).substr(0, 4));
}

// Lays out a PATH with a choice to make: EXRC is a file only in bin2, with a directory of that
// name in bin1, while ZUHELP.TXT is in both with different contents. The directory work starts
// empty.
class PathSearch : public ::testing::Test {
protected:
    void SetUp() override {
        ::mkdir((dir / "bin1").c_str(), 0755);
        ::mkdir((dir / "bin2").c_str(), 0755);
        ::mkdir((dir / "work").c_str(), 0755);
        writeFile(dir / "bin2/EXRC", "second");
        writeFile(dir / "bin1/ZUHELP.TXT", "first");
        writeFile(dir / "bin2/ZUHELP.TXT", "second");
        ::mkdir((dir / "bin1/EXRC").c_str(), 0755);  // a directory is passed over
    }
    ScratchDir dir;
};

TEST_F(PathSearch, CurrentDirectoryThenEachPathDirectoryInTurn) {
    WorkingDirectory cwd(dir / "work");
    std::string path = dir / "bin1" + ":" + dir / "bin2";
    ScopedEnv env("PATH", path.c_str());
    char found[512];
    // bin1 comes first in PATH, but its EXRC is a directory, so the search has to go on to bin2.
    ASSERT_TRUE(searchAlongPath("EXRC", found, sizeof found));
    EXPECT_EQ(std::string(found), dir / "bin2/EXRC");
    ASSERT_TRUE(searchAlongPath("ZUHELP.TXT", found, sizeof found));
    EXPECT_EQ(std::string(found), dir / "bin1/ZUHELP.TXT");

    writeFile("EXRC", "here");
    ASSERT_TRUE(searchAlongPath("EXRC", found, sizeof found));
    // A hit in the working directory comes back as the bare name, with no directory put before it.
    EXPECT_STREQ(found, "EXRC");
    EXPECT_FALSE(searchAlongPath("nothing", found, sizeof found));
}

TEST_F(PathSearch, EmptyElementIsTheCurrentDirectory) {
    WorkingDirectory cwd(dir / "bin2");
    // The leading colon makes the first element empty. Joined as it stands, it would give a name
    // under the root directory.
    std::string path = ":" + dir / "bin1";
    ScopedEnv env("PATH", path.c_str());
    char found[512];
    ASSERT_TRUE(searchAlongPath("ZUHELP.TXT", found, sizeof found));
    EXPECT_STREQ(found, "ZUHELP.TXT");
}

TEST_F(PathSearch, FullNameThatDoesNotFitIsNotCut) {
    WorkingDirectory cwd(dir / "work");
    std::string path = dir / "bin1" + ":" + dir / "bin2";
    ScopedEnv env("PATH", path.c_str());
    // Nine letters and the terminator fill the buffer exactly. A cut path could name some other
    // file, so the search fails and leaves the buffer as it was.
    char found[10] = "unchanged";
    EXPECT_FALSE(searchAlongPath("EXRC", found, sizeof found));
    EXPECT_STREQ(found, "unchanged");
}

TEST(Environment, ValueOrNull) {
    ScopedEnv set("ZU_PLATFORM_TEST_VAR", "value");
    EXPECT_STREQ(environmentValue("ZU_PLATFORM_TEST_VAR"), "value");
    ScopedEnv unset("ZU_PLATFORM_TEST_VAR", nullptr);
    EXPECT_EQ(environmentValue("ZU_PLATFORM_TEST_VAR"), nullptr);
}

// ---- names made from the file's own ------------------------------------

std::vector<std::string> entriesIn(const std::string& directory) {
    // A directory that cannot be opened gives an empty list. The order is whatever readdir gives,
    // so callers should rely on the count or sort first.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

// Whether text is whole UTF-8: no character is cut off at its end.
bool wholeUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length: 110 means two bytes, 1110 three, and
        // what remains is taken as four. For 0xC3, shifting right by 5 gives 6, so two.
        const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 4;
        // This catches a cut character: a last byte 0xC3 asks for two bytes where one is left.
        if (i + length > text.size()) return false;
        // Each following byte must have 10 as its top bits.
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

TEST(MadeNames, TheNewFileBesideAndTheCopyFitTheDirectorysLimit) {
    // Names of 255 bytes, the most the system takes: one of ASCII, one of
    // two-byte characters, where a cut in the middle of one would make a
    // name that shows as junk.
    std::string accented;
    while (accented.size() + 2 <= 251) accented += "\xc3\xa9";
    // accented stops at 250 bytes, 125 characters, since another would pass 251. With ".txt" that
    // is 254, and one x brings it to 255. The first name is 251 and 4.
    const std::string names[] = {std::string(251, 'n') + ".txt",
                                 accented + ".txt" + std::string(255 - accented.size() - 4, 'x')};
    for (const std::string& base : names) {
        ASSERT_EQ(base.size(), 255u);
        // Two directories, since the copy goes to TMPDIR and the new file beside the target; each
        // can then be counted on its own.
        ScratchDir dir, tmp;
        test::ScopedEnv tmpdir("TMPDIR", tmp.path().c_str());
        const std::string target = dir / base;
        writeFile(target, "old\n");

        char beside[1024];
        std::FILE* file = createFileBeside(target.c_str(), beside, sizeof beside, 0600);
        ASSERT_NE(file, nullptr) << std::strerror(errno);
        std::fclose(file);
        forgetPartialFile();
        char copy[1024];
        ASSERT_EQ(keepCopy(target.c_str(), copy, sizeof copy), Outcome::done) << std::strerror(errno);
        forgetPartialFile();
        EXPECT_EQ(readFile(copy), "old\n");

        const std::pair<std::string, std::string> made[] = {{dir.path(), beside}, {tmp.path(), copy}};
        for (const auto& [where, madeName] : made) {
            // The limit holds for one component of a path, so only the part after the last slash
            // is measured.
            const std::string name = madeName.substr(madeName.rfind('/') + 1);
            EXPECT_LE(name.size(), 255u) << name;
            EXPECT_TRUE(wholeUtf8(name)) << name;
            // Still told apart as the file's own: its name's start is kept.
            EXPECT_NE(name.find(base.substr(0, 40)), std::string::npos) << name;
            // The target's directory holds the target and the new file, the temporary one just the
            // copy. A stray file from an attempt with another name would show here.
            EXPECT_EQ(entriesIn(where).size(), where == dir.path() ? 2u : 1u);
        }
    }
}

// ---- the way out while a file is changed where it is --------------------

bool hangupIgnoredHere() {
    // Passing null as the new action reads the current one without changing it.
    struct sigaction hup;
    ::sigaction(SIGHUP, nullptr, &hup);
    // sa_handler is meaningful only without SA_SIGINFO, as both kinds of handler may share
    // storage.
    return !(hup.sa_flags & SA_SIGINFO) && hup.sa_handler == SIG_IGN;
}

enum class WayOut { sigterm, sighup, terminateProgram };

// Runs change in a forked child, which then ends by way; what it writes to
// standard error goes to errors.
void endWhileChanging(WayOut way, const std::function<void()>& change, const std::string& errors) {
    // Text still in the buffer would be copied into the child and could be printed twice.
    std::fflush(stdout);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // 98 is neither a clean exit nor a death by signal, so a failed setup cannot pass for the
        // expected end.
        if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(98);
        // The exit has to be real here: an exception would unwind into the child's copy of the
        // test runner.
        setExitThrows(false);
        // The handlers go in before the change is noted, so the signal sent below finds them in
        // place.
        fatalSignalsStart();
        change();
        // The child signals itself after change has returned, so the note is complete and the
        // moment of the end does not vary.
        switch (way) {
        case WayOut::sigterm: ::kill(::getpid(), SIGTERM); break;
        case WayOut::sighup: ::kill(::getpid(), SIGHUP); break;
        case WayOut::terminateProgram: terminateProgram(0, nullptr);
        }
        ::pause();
        ::_exit(99);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // After a signal the program must still die by that same signal, not exit with a code, so that
    // whoever started it sees the true cause.
    if (way == WayOut::terminateProgram)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    else
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == (way == WayOut::sighup ? SIGHUP : SIGTERM)) << status;
}

TEST(ChangeInPlace, TheWayOutLeavesTheFileAsItWasBeforeTheWrite) {
    // The old text was copied away (with the file's times); the write in
    // place has put half its new text over it, or the append half its lines
    // after it, when the program is ended.
    const struct timespec OLD_TIMES[2] = {{978307200, 0}, {978307200, 500}};
    struct Case {
        const char* what;
        const char* target;        // what the write has made of the file
        bool copyKept;             // a copy of the old text is in the temporary directory
        // Runs in the child and only records the change. The half-written file itself is laid down
        // beforehand by the parent.
        std::function<void(const std::string& target, const std::string& copy)> note;
        const char* afterwards;    // the file's text; null: no file there
        unsigned mode;
        bool copyLeft;
        bool copyNamed;            // on standard error
    };
    // An append is undone by cutting the file to its old length: two lines of 13 bytes make 26. A
    // file the append itself created is removed instead.
    const Case cases[] = {
        {"written in place", "NEW TEXT, HALF WRI", true,
         [](const std::string& target, const std::string& copy) {
             // The file is created with mode 0600, so finding 0640 afterwards shows that the noted
             // mode was applied.
             ASSERT_TRUE(noteRewriteInPlace(target.c_str(), copy.c_str(), 0640));
         },
         "old line one\nold line two\n", 0640, false, false},
        {"written in place, the file gone", nullptr, true,
         [](const std::string& target, const std::string& copy) {
             // With the target gone, the copy is the last place the old text exists, so it stays
             // and its name is printed for the user.
             ASSERT_TRUE(noteRewriteInPlace(target.c_str(), copy.c_str(), 0640));
         },
         nullptr, 0, true, true},
        {"appended to", "old line one\nold line two\nnew line, half", false,
         [](const std::string& target, const std::string&) { ASSERT_TRUE(noteAppend(target.c_str(), 26, false)); },
         "old line one\nold line two\n", 0600, false, false},
        {"made by the append", "new line, half", false,
         [](const std::string& target, const std::string&) { ASSERT_TRUE(noteAppend(target.c_str(), 0, true)); },
         nullptr, 0, false, false},
        {"the write complete", "NEW TEXT, WHOLE\n", true,
         [](const std::string& target, const std::string& copy) {
             ASSERT_TRUE(noteRewriteInPlace(target.c_str(), copy.c_str(), 0640));
             // Once the change is forgotten the way out has nothing to undo: the new text and mode
             // 0600 stay, and so does the copy.
             forgetChangeInPlace();
         },
         "NEW TEXT, WHOLE\n", 0600, true, false},
    };
    for (WayOut way : {WayOut::sigterm, WayOut::sighup, WayOut::terminateProgram}) {
        // An ignored hangup, as under nohup, is inherited by the child, so SIGHUP could not be
        // counted on to end it.
        if (way == WayOut::sighup && hangupIgnoredHere()) continue;
        for (const Case& c : cases) {
            const char* end = way == WayOut::sigterm  ? "SIGTERM"
                              : way == WayOut::sighup ? "SIGHUP"
                                                      : "terminateProgram";
            SCOPED_TRACE(std::string(c.what) + ", " + end);
            ScratchDir dir;
            const std::string target = dir / "notes.txt", copy = dir / "notes.txt.zu123abc", errors = dir / "errors";
            if (c.copyKept) {
                writeFile(copy, "old line one\nold line two\n");
                ::utimensat(AT_FDCWD, copy.c_str(), OLD_TIMES, 0);
            }
            if (c.target) {
                writeFile(target, c.target);
                ::chmod(target.c_str(), 0600);
            }
            endWhileChanging(way, [&] { c.note(target, copy); }, errors);
            if (c.afterwards) {
                EXPECT_EQ(readFile(target), c.afterwards);
                struct stat st {};
                ::stat(target.c_str(), &st);
                // The mask drops the file type and keeps the permission bits.
                EXPECT_EQ(st.st_mode & 07777, c.mode);
                // Times are compared only where the text came back from the copy. The second entry
                // is the modification time, and its 500 nanoseconds show that the fraction of a
                // second survives too.
                if (c.copyKept && !c.copyLeft) {
                    EXPECT_EQ(st.st_mtim.tv_sec, OLD_TIMES[1].tv_sec);
                    EXPECT_EQ(st.st_mtim.tv_nsec, OLD_TIMES[1].tv_nsec);
                }
            } else {
                EXPECT_FALSE(fileExists(target.c_str()));
            }
            EXPECT_EQ(fileExists(copy.c_str()), c.copyLeft);
            const std::string said = readFile(errors);
            // The full path is looked for, since a user needs it to find the old text again.
            EXPECT_EQ(said.find(copy) != std::string::npos, c.copyNamed) << said;
        }
    }
}

// ---- the file-size limit ------------------------------------------------

TEST(FileSizeLimit, AWritePastItFailsAndTheProgramGoesOn) {
    // The editor started under ulimit -f: writing past the limit fails as
    // a full disk fails, instead of ending it. A command it starts meets
    // the limit as it would from the shell, unless the user had the signal
    // ignored before: that choice is theirs and stays.
    for (bool ignoredBefore : {false, true}) {
        SCOPED_TRACE(ignoredBefore ? "ignored before" : "at its default");
        ScratchDir dir;
        const std::string name = dir / "big.txt";
        std::fflush(stdout);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // No terminal: the program starts as a headless one.
            int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            // Set before platformStart, as if inherited from the shell, so that the start code
            // sees the user's choice.
            if (ignoredBefore) std::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit limit = {4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            platformStart();
            std::FILE* file = openForWriting(name.c_str(), false);
            // Each failing step has its own exit code, the only word the parent gets about where
            // the child stopped.
            if (!file) ::_exit(10);
            // Unbuffered, so the limit is met inside writeText and errno still belongs to that
            // write when it is read.
            std::setvbuf(file, nullptr, _IONBF, 0);
            // Far past the limit: the first 4096 bytes fit and the remainder is refused.
            const std::string text(20000, 'x');
            const bool failed = writeText(file, text.c_str(), false) == Outcome::failed && errno == EFBIG;
            std::fclose(file);
            if (!failed) ::_exit(11);
            // An ignored signal stays ignored across exec, while a caught one goes back to its
            // default. The shell sends itself SIGXFSZ, so how it ends tells which state it was
            // given.
            pid_t command = ::fork();
            if (command == 0) {
                ::execl("/bin/sh", "sh", "-c", "kill -XFSZ $$", static_cast<char*>(nullptr));
                ::_exit(12);
            }
            int status = 0;
            ::waitpid(command, &status, 0);
            // Expected to be the opposite of ignoredBefore: at the default the shell dies by the
            // signal, and when it was ignored the shell survives.
            const bool endedByIt = WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
            ::_exit(endedByIt == !ignoredBefore ? 0 : 13);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Comes before the exit code is read, which has no meaning for a child ended by a signal.
        ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        EXPECT_NE(code, 11) << "the write past the limit did not fail with EFBIG";
        EXPECT_NE(code, 13) << "the command did not meet the limit as from the shell";
        EXPECT_EQ(code, 0);
        struct stat st {};
        ::stat(name.c_str(), &st);
        // The part written before the failure stays, up to the limit exactly.
        EXPECT_EQ(st.st_size, 4096);
    }
}

}  // namespace
}  // namespace zu
