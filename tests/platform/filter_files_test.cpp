// The filter's two temporary files: private, fresh and unique, handed to
// the command as its standard input and output, without a name from the
// moment they are open, so that nothing of them is left on any path, the
// program's way out and SIGKILL included.
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/partial_file.h"
#include "platform/process.h"
#include "platform_test_support.h"

namespace zu {
namespace {

using test::readFile;
using test::ScopedEnv;
using test::ScratchDir;

std::string entriesOf(const std::string& dir) {
    std::string names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
        names += entry.path().filename().string() + " ";
    return names;
}

// The files live in the temporary directory, not the working one.
struct FilterFilesFixture : ::testing::Test {
    ScratchDir tmp;
    ScopedEnv tmpdir{"TMPDIR", tmp.path().c_str()};
    ScopedEnv noComspec{"COMSPEC", nullptr};
    FilterFiles files{nullptr, nullptr, "", ""};
    void TearDown() override { removeFilterFiles(files); }

    std::string output() {
        std::FILE* out = takeFilterOutput(files);
        std::string text;
        if (!out) return "<none>";
        for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
        std::fclose(out);
        return text;
    }
};

TEST_F(FilterFilesFixture, AreFreshPrivateFilesOfTheirOwnInTheTemporaryDirectory) {
    ASSERT_EQ(makeFilterFiles(files), Outcome::done);
    FilterFiles second{nullptr, nullptr, "", ""};
    ASSERT_EQ(makeFilterFiles(second), Outcome::done);
    for (const char* name : {files.inputName, files.outputName, second.inputName, second.outputName}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::string(name).rfind(tmp.path() + "/pzutemp", 0), 0u);
    }
    std::set<ino_t> inodes;
    for (std::FILE* file : {files.input, files.output, second.input, second.output}) {
        struct stat st;
        ASSERT_EQ(::fstat(::fileno(file), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // No name leads to it: only the open file does.
        EXPECT_EQ(st.st_nlink, 0u);
        inodes.insert(st.st_ino);
    }
    // Two filters at once (two editors in one directory) never share a file.
    EXPECT_EQ(inodes.size(), 4u);
    EXPECT_STRNE(files.inputName, second.inputName);
    EXPECT_STRNE(files.outputName, second.outputName);
    EXPECT_STRNE(files.inputName, files.outputName);
    // Nothing is in the directory even while the files are in use.
    EXPECT_EQ(entriesOf(tmp.path()), "");
    removeFilterFiles(second);
    removeFilterFiles(files);
    EXPECT_EQ(entriesOf(tmp.path()), "");
    // A second removal is nothing, not an error.
    removeFilterFiles(files);
}

// The editor killed by SIGKILL, which no handler of its own sees, while
// its filter command runs: the files, which have no names, go with it.
TEST_F(FilterFilesFixture, NothingIsLeftWhenTheEditorIsKilled) {
    pid_t editor = ::fork();
    ASSERT_GE(editor, 0);
    if (editor == 0) {
        if (makeFilterFiles(files) == Outcome::failed) ::_exit(1);
        std::fputs("lines\n", files.input);
        runCommandLine("kill -KILL $PPID", &files);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(editor, &status, 0), editor);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(entriesOf(tmp.path()), "");
}

TEST_F(FilterFilesFixture, RefusedWhereNoFileCanBeMade) {
    ScopedEnv nowhere("TMPDIR", (tmp / "missing").c_str());
    EXPECT_EQ(makeFilterFiles(files), Outcome::failed);
    EXPECT_EQ(files.input, nullptr);
    EXPECT_EQ(files.output, nullptr);
}

struct FilteredCase {
    const char* command;
    std::string input;
    std::string output;
};

// The command reads the lines from their start and writes into an emptied
// output file; every part of a command line reads and writes them (a
// pipeline's first stage reads the lines, not the keyboard).
TEST_F(FilterFilesFixture, CommandReadsTheInputAndWritesTheOutput) {
    const FilteredCase cases[] = {
        {"sort", "b\na\nc\n", "a\nb\nc\n"},
        {"tr a-z A-Z | rev", "ab\ncd\n", "BA\nDC\n"},
        {"printf 'head\\n'; cat", "x\n", "head\nx\n"},
        {"cat > /dev/null", "gone\n", ""},
    };
    for (const FilteredCase& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(makeFilterFiles(files), Outcome::done);
        std::fputs(c.input.c_str(), files.input);
        // What the output file held before is not part of the output.
        std::fputs("stale output that is longer than any of the results\n", files.output);
        bool interrupted = true;
        EXPECT_EQ(runCommandLine(c.command, &files, &interrupted), 0);
        EXPECT_FALSE(interrupted);
        EXPECT_EQ(output(), c.output);
        removeFilterFiles(files);
    }
}

TEST_F(FilterFilesFixture, CommandEndedBySignalIsInterrupted) {
    // The last: a Ctrl-C that the editor saw while the command caught it
    // (and went on to end normally) still cuts the output short.
    const char* cases[] = {"kill -INT $$", "kill -TERM $$", "sh -c 'kill -INT $$'; exit 130",
                           "kill -INT $PPID; echo done"};
    for (const char* command : cases) {
        SCOPED_TRACE(command);
        ASSERT_EQ(makeFilterFiles(files), Outcome::done);
        bool interrupted = false;
        EXPECT_EQ(runCommandLine(command, &files, &interrupted), 0);
        EXPECT_TRUE(interrupted);
        removeFilterFiles(files);
    }
    bool interrupted = true;
    EXPECT_EQ(runCommandLine("exit 3", nullptr, &interrupted), 0);
    EXPECT_FALSE(interrupted);
}

// A hangup or a fatal error while a filter runs (or while a write makes its
// new file) leaves none of the files behind: the way out removes them all.
TEST_F(FilterFilesFixture, WayOutRemovesEveryNotedFile) {
    ASSERT_EQ(makeFilterFiles(files), Outcome::done);
    std::string writesFile = tmp / "new-text-of-a-write";
    test::writeFile(writesFile, "half");
    notePartialFile(writesFile.c_str());
    removePartialFile();
    EXPECT_EQ(entriesOf(tmp.path()), "");
    // The filter's own clean-up afterwards finds them gone and leaves alone
    // a file that has since taken one of the names.
    test::writeFile(files.inputName, "someone else's");
    std::string taken = files.inputName;
    removeFilterFiles(files);
    EXPECT_EQ(readFile(taken), "someone else's");
}

}  // namespace
}  // namespace zu
