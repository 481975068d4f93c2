// The real eolfix binary: usage, conversion of files, the failure cases
// (message on standard error naming the file, status 1, files left alone)
// and a large random file against a reference conversion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "eolfix/eolfix.h"
#include "harness/program_run.h"
#include "harness/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using zu::test::ProgramRun;
using zu::test::runProgram;

// Compared whole with standard output, so the newline at the end counts and any extra text fails
// the test.
const std::string USAGE_LINE = "Usage: EOLFIX FILE1 FILE2\n";

// Reads in binary mode, so CR and LF arrive as they are on disk. A file that cannot be opened also
// gives "", so a test that expects an empty file has to check separately that it exists.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A failed ASSERT_TRUE ends only this function: the failure is recorded and the calling test runs
// on. Writing with an explicit size carries NUL bytes too, which the random file contains.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// The plain rule: each CR gets an LF after it unless one is there.
std::string referenceConversion(const std::string& input)
{
    std::string output;
    for (std::size_t i = 0; i < input.size(); ++i) {
        output += input[i];
        // A CR as the last byte counts as lone. For "a\r\r\nb" the first CR is followed by another
        // CR and gets an LF, the second already has one, and the result is "a\r\n\r\nb".
        if (input[i] == '\r' && (i + 1 == input.size() || input[i + 1] != '\n'))
            output += '\n';
    }
    return output;
}

// Each test works in a fresh directory of its own, removed afterwards.
class EolfixProgram : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body. Without this check
        // an empty dir would make file("in") a name in the current directory.
        ASSERT_FALSE(scratch.path().empty()) << "no scratch directory";
        dir = scratch.path();
    }

    fs::path file(const std::string& name) const { return dir / name; }

    // Runs the built binary with these arguments, standard input from /dev/null.
    static ProgramRun run(const std::vector<std::string>& args) { return runProgram(EOLFIX_BINARY, args); }

    // A failure: status 1, nothing on stdout, one line on stderr naming the file.
    static void expectFailureNaming(const ProgramRun& r, const std::string& name)
    {
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(name), std::string::npos) << "stderr: " << r.err;
        // This must stop an empty string before the next check: size() - 1 would wrap round to the
        // same value as npos, find would return npos, and the comparison would pass.
        ASSERT_FALSE(r.err.empty());
        // The first newline has to be the last byte, which rules out both a second line and a line
        // without its newline.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
    }

    zu::test::ScratchDir scratch{"eolfix-test"};
    fs::path dir;
};

TEST_F(EolfixProgram, ConvertsFileAndSucceedsQuietly)
{
    // Holds a lone CR, a CR LF pair, a lone LF that must stay as it is, and two CRs at the very
    // end, each of which needs an LF of its own.
    writeFile(file("in"), "one\rtwo\r\nthree\nfour\r\r"s);
    const ProgramRun r = run({file("in").string(), file("out").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(readFile(file("out")), "one\r\ntwo\r\nthree\nfour\r\n\r\n"s);
    EXPECT_EQ(readFile(file("in")), "one\rtwo\r\nthree\nfour\r\r"s);
}

TEST_F(EolfixProgram, EmptyFileGivesEmptyFile)
{
    writeFile(file("in"), "");
    const ProgramRun r = run({file("in").string(), file("out").string()});
    EXPECT_EQ(r.status, 0);
    // Asserted before the size is asked for, because file_size throws when the file is missing.
    ASSERT_TRUE(fs::exists(file("out")));
    EXPECT_EQ(fs::file_size(file("out")), 0u);
}

TEST_F(EolfixProgram, TruncatesLongerExistingOutput)
{
    writeFile(file("in"), "A\rB"s);
    // Much longer than the four bytes of the result, so if the old content were only overwritten
    // from the start, a tail of z would show in the comparison.
    writeFile(file("out"), std::string(10000, 'z'));
    const ProgramRun r = run({file("in").string(), file("out").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(readFile(file("out")), "A\r\nB"s);
}

TEST_F(EolfixProgram, NoArgumentsPrintsUsage)
{
    const ProgramRun r = run({});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, USAGE_LINE);
    EXPECT_EQ(r.err, "");
}

TEST_F(EolfixProgram, OneArgumentPrintsUsageAndTouchesNothing)
{
    writeFile(file("in"), "A\rB"s);
    const ProgramRun r = run({file("in").string()});
    // Asking for usage this way is no error: status 0, with the text on standard output and
    // nothing on standard error.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, USAGE_LINE);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(readFile(file("in")), "A\rB"s);
}

TEST_F(EolfixProgram, ThreeArgumentsPrintUsageAndTouchNothing)
{
    writeFile(file("in"), "A\rB"s);
    // The lone CR would reveal a conversion of this file as well as a truncation.
    writeFile(file("out"), "old\r"s);
    const ProgramRun r = run({file("in").string(), file("out").string(), file("third").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, USAGE_LINE);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(readFile(file("in")), "A\rB"s);
    EXPECT_EQ(readFile(file("out")), "old\r"s);
    EXPECT_FALSE(fs::exists(file("third")));
}

TEST_F(EolfixProgram, ThreeArgumentsCreateNoOutput)
{
    writeFile(file("in"), "A\rB"s);
    // The third argument is the input itself, so a program that took its last argument as the
    // output would damage "in". Here "out" does not exist beforehand, unlike in the test above.
    const ProgramRun r = run({file("in").string(), file("out").string(), file("in").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, USAGE_LINE);
    EXPECT_FALSE(fs::exists(file("out")));
    EXPECT_EQ(readFile(file("in")), "A\rB"s);
}

TEST_F(EolfixProgram, MissingInputCreatesNoOutput)
{
    const ProgramRun r = run({file("missing").string(), file("out").string()});
    expectFailureNaming(r, file("missing").string());
    EXPECT_FALSE(fs::exists(file("out")));
}

TEST_F(EolfixProgram, MissingInputLeavesExistingOutputAlone)
{
    // Any opening of the output for truncation before the input is known to be readable would
    // empty this file.
    writeFile(file("out"), "keep me\r"s);
    const ProgramRun r = run({file("missing").string(), file("out").string()});
    expectFailureNaming(r, file("missing").string());
    EXPECT_EQ(readFile(file("out")), "keep me\r"s);
}

TEST_F(EolfixProgram, DirectoryAsInputCreatesNoOutput)
{
    // On Linux a directory can be opened for reading and only the read fails, so an output created
    // between those two steps would be left behind.
    fs::create_directory(file("sub"));
    const ProgramRun r = run({file("sub").string(), file("out").string()});
    expectFailureNaming(r, file("sub").string());
    EXPECT_FALSE(fs::exists(file("out")));
}

TEST_F(EolfixProgram, OutputInMissingDirectory)
{
    writeFile(file("in"), "A\rB"s);
    const fs::path out = file("nodir") / "out";
    const ProgramRun r = run({file("in").string(), out.string()});
    // The name wanted in the message is the output's, since the input is in order here.
    expectFailureNaming(r, out.string());
    EXPECT_FALSE(fs::exists(file("nodir")));
    EXPECT_EQ(readFile(file("in")), "A\rB"s);
}

TEST_F(EolfixProgram, OutputIsDirectory)
{
    writeFile(file("in"), "A\rB"s);
    fs::create_directory(file("sub"));
    const ProgramRun r = run({file("in").string(), file("sub").string()});
    expectFailureNaming(r, file("sub").string());
    EXPECT_TRUE(fs::is_directory(file("sub")));
}

TEST_F(EolfixProgram, SameNameTwiceLeavesFileAlone)
{
    // The lone CRs make a conversion in place visible, just as a truncation would be.
    writeFile(file("in"), "A\rB\rC"s);
    const ProgramRun r = run({file("in").string(), file("in").string()});
    expectFailureNaming(r, file("in").string());
    EXPECT_EQ(readFile(file("in")), "A\rB\rC"s);
}

TEST_F(EolfixProgram, SameFileThroughOtherSpellingLeavesFileAlone)
{
    writeFile(file("in"), "A\rB\rC"s);
    // The path keeps its "/./", so the two arguments differ as strings though they name one file.
    // The message must hold the first spelling, which is not a part of the second.
    const std::string other = (dir / "." / "in").string();
    const ProgramRun r = run({file("in").string(), other});
    expectFailureNaming(r, file("in").string());
    EXPECT_EQ(readFile(file("in")), "A\rB\rC"s);
}

TEST_F(EolfixProgram, SameFileThroughHardLinkLeavesFileAlone)
{
    writeFile(file("in"), "A\rB\rC"s);
    // Both names are equal directory entries of one file, so neither comparing the paths nor
    // resolving symbolic links shows that they are the same.
    fs::create_hard_link(file("in"), file("link"));
    const ProgramRun r = run({file("in").string(), file("link").string()});
    expectFailureNaming(r, file("link").string());
    EXPECT_EQ(readFile(file("in")), "A\rB\rC"s);
}

TEST_F(EolfixProgram, SameFileThroughSymlinkAsOutputLeavesFileAlone)
{
    writeFile(file("in"), "A\rB\rC"s);
    fs::create_symlink(file("in"), file("link"));
    const ProgramRun r = run({file("in").string(), file("link").string()});
    expectFailureNaming(r, file("link").string());
    EXPECT_EQ(readFile(file("in")), "A\rB\rC"s);
    // The link must still be a link, not a regular file put in its place.
    EXPECT_TRUE(fs::is_symlink(file("link")));
}

TEST_F(EolfixProgram, SameFileThroughSymlinkAsInputLeavesFileAlone)
{
    writeFile(file("in"), "A\rB\rC"s);
    // The system resolves "in" against the directory of the link, not against the current
    // directory of the program.
    fs::create_symlink("in", file("link"));  // relative target
    const ProgramRun r = run({file("link").string(), file("in").string()});
    expectFailureNaming(r, file("in").string());
    EXPECT_EQ(readFile(file("in")), "A\rB\rC"s);
}

// /dev/full accepts the open and fails every write with ENOSPC.
TEST_F(EolfixProgram, WriteFailureAtFlushOnClose)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    writeFile(file("in"), "A\rB"s);  // less than one buffer: fails only when flushed
    const ProgramRun r = run({file("in").string(), "/dev/full"});
    expectFailureNaming(r, "/dev/full");
    EXPECT_EQ(readFile(file("in")), "A\rB"s);
}

TEST_F(EolfixProgram, WriteFailureWhileCopying)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // Every CR gains an LF, so 200000 bytes have to go out, far more than one 4096-byte block.
    writeFile(file("in"), std::string(100000, '\r'));
    const ProgramRun r = run({file("in").string(), "/dev/full"});
    expectFailureNaming(r, "/dev/full");
}

TEST_F(EolfixProgram, LargeRandomFileMatchesReference)
{
    // Several MB of bytes of every value, about half of them CR or LF, so
    // that every pairing also meets the 4096-byte block edges many times.
    constexpr std::size_t SIZE = 6 * 1024 * 1024 + 123;
    // A fixed seed gives the same file on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(20240229);
    std::uniform_int_distribution<int> pick(0, 7);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::string input(SIZE, '\0');
    for (char& c : input) {
        const int kind = pick(random);
        // Of the eight kinds, 0 and 1 give CR, 2 and 3 give LF, and 4 to 7 give any byte, which
        // may again be CR or LF.
        c = kind < 2 ? '\r' : kind < 4 ? '\n' : static_cast<char>(anyByte(random));
    }
    input.back() = '\r';  // ends in a lone CR as well
    writeFile(file("in"), input);

    const ProgramRun r = run({file("in").string(), file("out").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::string expected = referenceConversion(input);
    const std::string output = readFile(file("out"));
    // Must hold before std::mismatch, which is given no end for expected and reads as many bytes
    // of it as output has.
    ASSERT_EQ(output.size(), expected.size());
    const auto diff = std::mismatch(output.begin(), output.end(), expected.begin());
    EXPECT_TRUE(diff.first == output.end()) << "first difference at byte " << (diff.first - output.begin());
    // EXPECT_TRUE on the comparison instead of EXPECT_EQ, so a failure does not print megabytes of
    // bytes.
    EXPECT_TRUE(readFile(file("in")) == input);
}

}  // namespace
