#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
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
    EXPECT_EQ(writeText(f, "one\n\ntwo\r\nthree", true), 0);
    std::fclose(f);
    EXPECT_EQ(readFile(name), "one\r\n\r\ntwo\r\r\nthree");

    f = openForWriting(name.c_str(), true);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(writeText(f, "\n4\n", true), 0);
    EXPECT_EQ(writeText(f, "five\nsix\r\n", false), 0);
    std::fclose(f);
    EXPECT_EQ(readFile(name), "one\r\n\r\ntwo\r\r\nthree\r\n4\r\nfive\nsix\r\n");

    f = openForReading(name.c_str());
    ASSERT_NE(f, nullptr);
    char bytes[64] = {};
    std::size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    EXPECT_EQ(std::string(bytes, n), readFile(name));
}

TEST(Files, WritingAnewTruncates) {
    ScratchDir dir;
    std::string name = dir / "t";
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
    std::setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_EQ(writeText(full, "line\n", false), -1);
    std::fclose(full);
}

TEST(Files, DirectoryIsNotAFileToRead) {
    ScratchDir dir;
    EXPECT_EQ(openForReading(dir.path().c_str()), nullptr);
    EXPECT_EQ(openForReading((dir / "missing").c_str()), nullptr);
    EXPECT_TRUE(isDirectory(dir.path().c_str()));
    EXPECT_TRUE(fileExists(dir.path().c_str()));
    EXPECT_FALSE(fileExists((dir / "missing").c_str()));
}

TEST(Files, NoFollowRefusesASymbolicLink) {
    ScratchDir dir;
    std::string target = dir / "target";
    std::string link = dir / "pzutemp1.pzu";
    writeFile(target, "keep me");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(openForWriting(link.c_str(), false, true), nullptr);
    EXPECT_EQ(openForWriting(link.c_str(), true, true), nullptr);
    EXPECT_EQ(readFile(target), "keep me");
    // Without the guard the link is followed, as for any file the user names.
    std::FILE* f = openForWriting(link.c_str(), false, false);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(readFile(target), "");
}

TEST(Files, RenameAndRemove) {
    ScratchDir dir;
    std::string a = dir / "A.TXT", b = dir / "A.BAK";
    writeFile(a, "x");
    EXPECT_EQ(renameFile(a.c_str(), b.c_str()), 0);
    EXPECT_FALSE(fileExists(a.c_str()));
    EXPECT_EQ(readFile(b), "x");
    EXPECT_EQ(renameFile(a.c_str(), b.c_str()), -1);
    EXPECT_EQ(removeFile(b.c_str()), 0);
    EXPECT_EQ(removeFile(b.c_str()), -1);
}

TEST(Files, CurrentDirectoryIsCutToTheBuffer) {
    ScratchDir dir;
    WorkingDirectory cwd(dir.path());
    char full[4096];
    ASSERT_TRUE(currentDirectory(full, sizeof full));
    char real[4096];
    ASSERT_NE(::realpath(dir.path().c_str(), real), nullptr);
    EXPECT_STREQ(full, real);
    char small[5] = "zzzz";
    ASSERT_TRUE(currentDirectory(small, sizeof small));
    EXPECT_EQ(std::string(small), std::string(real).substr(0, 4));
}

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
    ASSERT_TRUE(searchAlongPath("EXRC", found, sizeof found));
    EXPECT_EQ(std::string(found), dir / "bin2/EXRC");
    ASSERT_TRUE(searchAlongPath("ZUHELP.TXT", found, sizeof found));
    EXPECT_EQ(std::string(found), dir / "bin1/ZUHELP.TXT");

    writeFile("EXRC", "here");
    ASSERT_TRUE(searchAlongPath("EXRC", found, sizeof found));
    EXPECT_STREQ(found, "EXRC");
    EXPECT_FALSE(searchAlongPath("nothing", found, sizeof found));
}

TEST_F(PathSearch, EmptyElementIsTheCurrentDirectory) {
    WorkingDirectory cwd(dir / "bin2");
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

}  // namespace
}  // namespace zu
