/*
 * Checks wildcard matching on plain strings, then the directory search, then the lowering of a
 * file name's case. The search is a pair of calls: findFirstFile takes the pattern and fills the
 * caller's buffer, and findNextFile, given only the buffer, goes on from state kept between the
 * calls. One search therefore has to be finished before the next begins, which expand() does by
 * collecting every name into a list. SetUp fills the scratch directory before each directory test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/wildcard.h"
#include "platform_test_support.h"

namespace zu {
namespace {

using test::ScratchDir;
using test::WorkingDirectory;
using test::writeFile;

struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(WildcardMatch, StarAndQuestionMark) {
    // A star must be able to take more after a first try fails: in "abab" the first "ab" fits
    // "*ab" but does not reach the end, so the star has to take it. "*.*" needs a real dot, so
    // "README" does not match.
    const MatchCase cases[] = {
        {"*.c", "main.c", true},      {"*.c", "main.cc", false},   {"*.c", ".c", true},
        {"*", "", true},              {"?", "", false},            {"?", "a", true},
        {"a?c", "abc", true},         {"a?c", "ac", false},        {"a*", "a", true},
        {"*ab", "aab", true},         {"*ab", "abab", true},       {"*ab", "aba", false},
        {"a*b*c", "aXbYbZc", true},   {"a*b*c", "aXcYb", false},   {"**x", "x", true},
        {"*.*", "README", false},     {"*.*", "a.b", true},        {"read*", "README", false},
        {"x", "x", true},             {"x", "xx", false},          {"", "", true},
        {"", "a", false},             {"*?", "", false},           {"*?*", "q", true},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

class WildcardDir : public ::testing::Test {
protected:
    // The entries cover the special cases: a capital for the sort order, a leading dot, a
    // directory and a symbolic link. The link's target is relative to the directory that holds it,
    // so it leads to the a.c beside it.
    void SetUp() override {
        for (const char* name : {"b.c", "a.c", "C.c", "notes.txt", ".hidden.c", "ab.c"}) writeFile(dir / name, "x");
        ::mkdir((dir / "dir.c").c_str(), 0755);  // a directory that matches *.c
        ::symlink("a.c", (dir / "link.c").c_str());
    }
    // Each name is stored before findNextFile overwrites the buffer. Names longer than 255
    // characters would arrive cut, so the scratch path has to stay short.
    std::vector<std::string> expand(const std::string& pattern) {
        std::vector<std::string> found;
        char name[256];
        if (findFirstFile(pattern.c_str(), name, sizeof name) == Outcome::failed) return found;
        do found.push_back(name);
        while (findNextFile(name, sizeof name) == Outcome::done);
        return found;
    }
    ScratchDir dir;
};

TEST_F(WildcardDir, PlainFilesSortedWithTheDirectoryKept) {
    std::string prefix = dir.path() + "/";
    // The order is by byte value: "C" (0x43) comes before "a" (0x61), and "a.c" before "ab.c"
    // because "." (0x2E) is below "b". The link counts as a plain file; dir.c and .hidden.c are
    // left out.
    std::vector<std::string> expected = {prefix + "C.c", prefix + "a.c", prefix + "ab.c", prefix + "b.c",
                                         prefix + "link.c"};
    EXPECT_EQ(expand(prefix + "*.c"), expected);
}

TEST_F(WildcardDir, RelativeDirectoryPartIsKeptAsWritten) {
    WorkingDirectory cwd(dir.path());
    ::mkdir("sub", 0755);
    writeFile("sub/x1", "");
    writeFile("sub/x2", "");
    // The leading "./" comes back unchanged, and a pattern without a directory part gives bare
    // names. "?" takes exactly one character, so "?.c" leaves out ab.c and link.c.
    EXPECT_EQ(expand("./sub/x?"), (std::vector<std::string>{"./sub/x1", "./sub/x2"}));
    EXPECT_EQ(expand("?.c"), (std::vector<std::string>{"C.c", "a.c", "b.c"}));
}

TEST_F(WildcardDir, HiddenFilesOnlyWhenAskedFor) {
    std::string prefix = dir.path() + "/";
    // As a string ".hidden.c" would match; it is left out because the pattern does not itself
    // begin with a dot. With ".*" the entries "." and ".." match too, but they are directories.
    EXPECT_EQ(expand(prefix + "*hidden*"), std::vector<std::string>{});
    EXPECT_EQ(expand(prefix + ".*"), std::vector<std::string>{prefix + ".hidden.c"});
}

TEST_F(WildcardDir, NoMatchAndCaseSensitivity) {
    char name[64] = "untouched";
    EXPECT_EQ(findFirstFile((dir / "*.h").c_str(), name, sizeof name), Outcome::failed);
    // After a failed first call there is no search to continue, so the next call fails as well.
    EXPECT_EQ(findNextFile(name, sizeof name), Outcome::failed);
    // C.c has its capital before the dot only, so "*.C" does not match it.
    EXPECT_EQ(expand(dir / "*.C"), std::vector<std::string>{});
    EXPECT_EQ(expand(dir / "NOTES.TXT"), std::vector<std::string>{});
    EXPECT_EQ(expand(dir / "dir.c"), std::vector<std::string>{});       // a directory is not found
    // A missing directory counts as no match, not as an error of its own.
    EXPECT_EQ(expand(dir / "nosuchdir/*"), std::vector<std::string>{});
}

// A name given in full is found whatever it names but a directory: a pipe
// or a device is for the read to take or refuse. A pattern still lists
// plain files only.
TEST_F(WildcardDir, NameWithoutWildcardsFindsItself) {
    EXPECT_EQ(expand(dir / "notes.txt"), std::vector<std::string>{dir / "notes.txt"});
    // Nothing ever writes to this pipe, so a search that opened it for reading in the usual
    // blocking way would hang here.
    ASSERT_EQ(::mkfifo((dir / "pipe.c").c_str(), 0600), 0);
    EXPECT_EQ(expand(dir / "pipe.c"), std::vector<std::string>{dir / "pipe.c"});
    EXPECT_EQ(expand("/dev/null"), std::vector<std::string>{"/dev/null"});
    EXPECT_EQ(expand(dir / "dir.c"), std::vector<std::string>{});
    const std::vector<std::string> listed = expand(dir / "*.c");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), dir / "pipe.c"), 0);
}

TEST_F(WildcardDir, LongNamesAreCutToTheBuffer) {
    // Eight bytes hold seven characters and the terminating null. The outcome is still done, so a
    // caller cannot tell from it that the name was cut.
    char name[8];
    ASSERT_EQ(findFirstFile((dir / "notes.*").c_str(), name, sizeof name), Outcome::done);
    EXPECT_EQ(std::string(name), (dir / "notes.txt").substr(0, 7));
}

TEST_F(WildcardDir, LowerCaseOnlyWhenItIsTheSameFile) {
    WorkingDirectory cwd(dir.path());
    // A case-sensitive file system: the lower-case name is another file,
    // or no file at all.
    writeFile("Makefile", "");
    // An array, not a pointer to a literal, because the name is rewritten in place.
    char makefile[] = "Makefile";
    lowerCaseIfSameFile(makefile);
    EXPECT_STREQ(makefile, "Makefile");

    // Both names exist but are different files, so lowering the case would lead to the wrong one.
    writeFile("TWO.TXT", "upper");
    writeFile("two.txt", "lower");
    char two[] = "TWO.TXT";
    lowerCaseIfSameFile(two);
    EXPECT_STREQ(two, "TWO.TXT");

    // The same file under both names, as on a file system that ignores case.
    writeFile("SAME.TXT", "");
    // A hard link gives one file two names, so the lower-case name passes the same-file test and
    // is taken.
    ASSERT_EQ(::link("SAME.TXT", "same.txt"), 0);
    char same[] = "SAME.TXT";
    lowerCaseIfSameFile(same);
    EXPECT_STREQ(same, "same.txt");

    // With a directory part in front, the name after it is still lowered and the "./" is kept.
    char directoryToo[] = "./SAME.TXT";
    lowerCaseIfSameFile(directoryToo);
    EXPECT_STREQ(directoryToo, "./same.txt");
}

}  // namespace
}  // namespace zu
