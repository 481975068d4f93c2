// The search for the setup file EXRC: which file of the working directory
// it takes is judged on the file it opened, so a name swapped between a
// look and an open cannot bring in a file it would not take.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "options/option_values.h"
#include "options/setup_file.h"
#include "platform/file_trust.h"
#include "platform/platform_test_support.h"

namespace zu::test {
namespace {

// The first line of what findSetupFile opened, "none" when nothing.
std::string firstLineFound(char* fullName) {
    std::FILE* file = findSetupFile("EXRC", fullName, openTrustedSetupFile);
    if (!file) return "none";
    char line[64] = "";
    if (!std::fgets(line, sizeof line, file)) line[0] = '\0';
    std::fclose(file);
    return line;
}

void writeWithMode(const std::string& name, const std::string& text, mode_t mode) {
    writeFile(name, text);
    ASSERT_EQ(::chmod(name.c_str(), mode), 0);
}

// Someone who may write the working directory puts a link to a file of
// theirs in the place of the user's own EXRC, and back, over and over. The
// user's file is read, or nothing; theirs never.
TEST(SetupFileTrust, ALinkSwappedInIsNeverRead) {
    ScratchDir dir;
    WorkingDirectory cwd(dir.path());
    ScopedEnv path("PATH", "/nonexistent");
    writeWithMode("own", "own\n", 0644);
    writeWithMode("theirs", "theirs\n", 0666);
    ASSERT_EQ(::link("own", "EXRC"), 0);

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop) {
            ::symlink("theirs", "next");
            ::rename("next", "EXRC");
            ::link("own", "next");
            ::rename("next", "EXRC");
        }
    });
    int own = 0, theirs = 0, attempts = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (theirs == 0 && attempts < 20000 && std::chrono::steady_clock::now() < deadline) {
        char fullName[SETUP_FILE_NAME_SIZE];
        std::string line = firstLineFound(fullName);
        own += line == "own\n";
        theirs += line == "theirs\n";
        ++attempts;
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(theirs, 0) << "in " << attempts << " attempts";
    EXPECT_GT(own, 0) << "the user's own file was never found: the race did not run";
}

// What a name of the working directory may be: a link there is not
// followed (its owner and bits are the link's target's, which anyone who
// writes the directory chooses), a FIFO is no file to run (and is not
// waited on), and the search goes on along PATH as it does past a file
// others may write. Outside the working directory a link is followed as
// before.
TEST(SetupFileTrust, OnlyAPlainFileOfTheWorkingDirectoryIsTaken) {
    ScratchDir dir;
    for (const char* sub : {"link", "fifo", "conf", "mine"}) ASSERT_EQ(::mkdir((dir / sub).c_str(), 0755), 0);
    writeWithMode(dir / "mine/EXRC", "mine\n", 0644);
    writeWithMode(dir / "conf/real", "along the path\n", 0644);
    ASSERT_EQ(::symlink("real", (dir / "conf/EXRC").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "mine/EXRC").c_str(), (dir / "link/EXRC").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo/EXRC").c_str(), 0600), 0);
    struct Case {
        const char* working;
        std::string path;
        const char* line;
        std::string fullName;
    };
    const Case cases[] = {
        {"link", "/nonexistent", "none", "none"},
        // "." names the working directory along PATH too.
        {"link", ".", "none", "none"},
        {"link", dir / "conf", "along the path\n", dir / "conf/EXRC"},
        {"link", ".:" + dir / "conf", "along the path\n", dir / "conf/EXRC"},
        {"fifo", "/nonexistent", "none", "none"},
        {"fifo", dir / "conf", "along the path\n", dir / "conf/EXRC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.working) + ", PATH=" + c.path);
        WorkingDirectory cwd(dir / c.working);
        ScopedEnv path("PATH", c.path.c_str());
        char fullName[SETUP_FILE_NAME_SIZE];
        EXPECT_EQ(firstLineFound(fullName), c.line);
        EXPECT_EQ(std::string(fullName), c.fullName);
    }
}

}  // namespace
}  // namespace zu::test
