// convertLineEnds on streams: the edge cases of the conversion, carriage returns
// on the edges of the 4096-byte blocks, and the two failure results.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "eolfix/eolfix.h"

namespace {

using namespace std::string_literals;

struct Converted {
    std::optional<zu::ConvertResult> status;  // none when the files could not be made
    std::string output;
};

// Runs the conversion between two anonymous temporary files.
Converted convert(const std::string& input)
{
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    if (!in || !out) {
        ADD_FAILURE() << "tmpfile failed";
        if (in) std::fclose(in);
        if (out) std::fclose(out);
        return {std::nullopt, {}};
    }
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);

    Converted result{zu::convertLineEnds(in, out), {}};
    std::rewind(out);
    char buffer[8192];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, out)) > 0)
        result.output.append(buffer, got);
    std::fclose(in);
    std::fclose(out);
    return result;
}

struct EdgeCase {
    const char* name;
    std::string input;
    std::string expected;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class EdgeCases : public testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeCases, ConvertsAsDocumented)
{
    const EdgeCase& c = GetParam();
    const Converted result = convert(c.input);
    EXPECT_EQ(result.status, zu::CONVERT_OK);
    EXPECT_EQ(result.output, c.expected);
}

// Adjacent literals keep "\xFF" from swallowing the hex digit after it.
INSTANTIATE_TEST_SUITE_P(
    Part81, EdgeCases,
    testing::Values(
        EdgeCase{"EmptyFile", ""s, ""s},
        EdgeCase{"LoneCrBetweenLetters", "A\rB"s, "A\r\nB"s},
        EdgeCase{"CrLfCopiedUnchanged", "A\r\nB"s, "A\r\nB"s},
        EdgeCase{"LoneLfCopiedUnchanged", "A\nB"s, "A\nB"s},
        EdgeCase{"TrailingLoneCr", "A\r"s, "A\r\n"s},
        EdgeCase{"OnlyCr", "\r"s, "\r\n"s},
        EdgeCase{"OnlyLf", "\n"s, "\n"s},
        EdgeCase{"TwoCrs", "A\r\rB"s, "A\r\n\r\nB"s},
        EdgeCase{"ThreeCrsAtEnd", "\r\r\r"s, "\r\n\r\n\r\n"s},
        EdgeCase{"CrBeforeCrLf", "\r\r\n"s, "\r\n\r\n"s},
        EdgeCase{"LfThenCr", "\n\r"s, "\n\r\n"s},
        EdgeCase{"CrLfLfKeepsSecondLf", "\r\n\n"s, "\r\n\n"s},
        EdgeCase{"CrLfThenTrailingCr", "\r\nA\r"s, "\r\nA\r\n"s},
        EdgeCase{"ByteFfInTheMiddle", "A\xFF" "B"s, "A\xFF" "B"s},
        EdgeCase{"ByteFfAroundCr", "\xFF\r\xFF"s, "\xFF\r\n\xFF"s},
        EdgeCase{"CtrlZDoesNotEndTheCopy", "A\x1A" "B\r"s, "A\x1A" "B\r\n"s},
        EdgeCase{"NulBytesCopied", "A\0\rB\0"s, "A\0\r\nB\0"s},
        EdgeCase{"NoCarriageReturn", "one\ntwo\n"s, "one\ntwo\n"s},
        EdgeCase{"MixedLineEnds", "a\rb\r\nc\nd\r"s, "a\r\nb\r\nc\nd\r\n"s}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// A CR as the last byte of a block has its look-ahead in the next block.
TEST(ConvertBlocks, CarriageReturnOnBlockEdges)
{
    struct Follow {
        std::string after;     // what follows the CR in the input
        std::string expected;  // the CR and what follows, converted
    };
    const std::vector<Follow> follows = {
        {""s, "\r\n"s},           {"\n"s, "\r\n"s},           {"\r"s, "\r\n\r\n"s},
        {"x"s, "\r\nx"s},         {"\r\n"s, "\r\n\r\n"s},     {"\n\r"s, "\r\n\r\n"s},
        {"\nx"s, "\r\nx"s},       {"\xFF"s, "\r\n\xFF"s},
    };
    const std::size_t B = zu::EOLFIX_BUFFER_SIZE;
    for (std::size_t before : {B - 2, B - 1, B, B + 1, 2 * B - 1, 2 * B}) {
        for (const Follow& f : follows) {
            const std::string prefix(before, 'a');
            const Converted result = convert(prefix + "\r" + f.after);
            EXPECT_EQ(result.status, zu::CONVERT_OK);
            EXPECT_TRUE(result.output == prefix + f.expected)
                << "CR at offset " << before << " followed by " << testing::PrintToString(f.after);
        }
    }
}

// Every byte a lone CR: the output is twice the input, block after block.
TEST(ConvertBlocks, BlocksOfCarriageReturnsOnly)
{
    const std::size_t n = 3 * zu::EOLFIX_BUFFER_SIZE + 7;
    std::string expected;
    for (std::size_t i = 0; i < n; ++i)
        expected += "\r\n";
    const Converted result = convert(std::string(n, '\r'));
    EXPECT_EQ(result.status, zu::CONVERT_OK);
    EXPECT_TRUE(result.output == expected);
}

// A write failure shows up at the latest when the function flushes.
TEST(ConvertFailures, WriteFailureIsReported)
{
    std::FILE* in = std::tmpfile();
    ASSERT_NE(in, nullptr);
    std::FILE* out = std::fopen("/dev/full", "wb");
    if (!out) {
        std::fclose(in);
        GTEST_SKIP() << "no /dev/full";
    }
    std::fputs("A\rB", in);
    std::rewind(in);
    EXPECT_EQ(zu::convertLineEnds(in, out), zu::CONVERT_WRITE_FAILED);
    std::fclose(in);
    std::fclose(out);
}

TEST(ConvertFailures, ReadFailureIsReported)
{
    // A directory opens for reading, but reading it fails.
    std::FILE* in = std::fopen("/", "rb");
    if (!in)
        GTEST_SKIP() << "cannot open / as a stream";
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(zu::convertLineEnds(in, out), zu::CONVERT_READ_FAILED);
    std::fclose(in);
    std::fclose(out);
}

}  // namespace
