// Reading files into lines: readTextLine's results and width rules, and
// readFileLines over small files the tests write: ranges, line ends, the
// limits, exhausted memory, damaged input and an abandoned read.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/break_signal.h"
#include "platform/platform_test_hooks.h"
#include "text_test_support.h"

namespace zu::test {
namespace {

using namespace std::string_literals;

// An anonymous file holding content, positioned at its start.
std::FILE* fileWith(const std::string& content) {
    std::FILE* file = std::tmpfile();
    if (!file) return nullptr;
    std::fwrite(content.data(), 1, content.size(), file);
    std::rewind(file);
    return file;
}

std::string numberedLines(int count) {
    std::string content;
    for (int i = 1; i <= count; ++i) content += std::to_string(i) + "\n";
    return content;
}

std::int32_t displayWidth(const std::string& text) {
    std::int32_t width = 0;
    for (unsigned char c : text) width += c >= 32 ? 1 : c == '\t' ? ts : 2;
    return width;
}

// ---- readTextLine ----------------------------------------------------------

constexpr LineEnd FED = LineEnd::lineFeed;
constexpr LineEnd AT_END = LineEnd::endOfFile;
constexpr LineEnd TOO_WIDE = LineEnd::widthLimit;

struct LineRead {
    LineEnd result;
    std::string text;  // what the buffer holds, newline included; "" for none
};

struct LineCase {
    const char* name;
    std::string content;
    std::int16_t tabWidth;
    std::vector<LineRead> reads;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ReadTextLineTest : public TextStoreTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ReadTextLineTest, ResultsAndBuffers) {
    const LineCase& c = GetParam();
    ts = c.tabWidth;
    std::FILE* file = fileWith(c.content);
    ASSERT_NE(file, nullptr);
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
        char buffer[READ_LINE_BUFFER_SIZE];
        std::int16_t length = -1;
        const LineEnd result = readTextLine(file, buffer, length);
        EXPECT_EQ(result, c.reads[i].result) << "read " << i;
        if (result == AT_END && c.reads[i].text.empty()) {
            EXPECT_EQ(length, 0) << "read " << i;
            continue;
        }
        ASSERT_GE(length, 1) << "read " << i;
        EXPECT_EQ(std::string(buffer, length), c.reads[i].text) << "read " << i;
        EXPECT_EQ(buffer[length], '\0') << "read " << i;
    }
    std::fclose(file);
}

const std::string x535(535, 'x');
const std::string tabs66(66, '\t');

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTextLineTest,
    ::testing::Values(
        LineCase{"empty file", "", 8, {{AT_END, ""}, {AT_END, ""}}},
        LineCase{"empty line", "\n", 8, {{FED, "\n"}, {AT_END, ""}}},
        LineCase{"cr lf and lf", "ab\r\ncd\n", 8, {{FED, "ab\n"}, {FED, "cd\n"}, {AT_END, ""}}},
        LineCase{"lone cr stays", "a\rb\n", 8, {{FED, "a\rb\n"}, {AT_END, ""}}},
        LineCase{"cr lf alone", "\r\n", 8, {{FED, "\n"}, {AT_END, ""}}},
        LineCase{"last line without lf", "ab\ncd", 8, {{FED, "ab\n"}, {AT_END, "cd\n"}}},
        LineCase{"last cr without lf", "cd\r", 8, {{AT_END, "cd\n"}}},
        LineCase{"ctrl-z after the last line", "ab\n\x1a", 8, {{FED, "ab\n"}, {AT_END, "\x1a\n"}}},
        LineCase{"535 printable fit", x535 + "\n", 8, {{FED, x535 + "\n"}, {AT_END, ""}}},
        // The 536th byte reaches the limit and is lost; the next read goes on
        // behind it.
        LineCase{"536 printable", x535 + "yz\nq\n", 8, {{TOO_WIDE, x535 + "\n"}, {FED, "z\n"}, {FED, "q\n"}}},
        LineCase{"bytes above 127 count one", std::string(535, '\xe9') + "\n", 8,
                 {{FED, std::string(535, '\xe9') + "\n"}}},
        LineCase{"control bytes count two", std::string(268, '\x01') + "\n", 8,
                 {{TOO_WIDE, std::string(267, '\x01') + "\n"}, {FED, "\n"}}},
        LineCase{"267 control bytes fit", std::string(267, '\x01') + "\n", 8,
                 {{FED, std::string(267, '\x01') + "\n"}}},
        LineCase{"66 tabs fit", tabs66 + "\n", 8, {{FED, tabs66 + "\n"}}},
        LineCase{"67 tabs at ts 8", tabs66 + "\t\n", 8, {{TOO_WIDE, tabs66 + "\n"}, {FED, "\n"}}},
        LineCase{"tab width is the option", std::string(133, '\t') + "\n", 4,
                 {{FED, std::string(133, '\t') + "\n"}}},
        LineCase{"134 tabs at ts 4", std::string(134, '\t') + "\n", 4, {{TOO_WIDE, std::string(133, '\t') + "\n"}}},
        LineCase{"lone cr counts two", std::string(532, 'x') + "\ry\n", 8,
                 {{FED, std::string(532, 'x') + "\ry\n"}}},
        LineCase{"lone cr counts two, one more", std::string(533, 'x') + "\ry\n", 8,
                 {{TOO_WIDE, std::string(533, 'x') + "\n"}, {FED, "\n"}}},
        // Even a tab width that counts nothing cannot overfill the buffer.
        LineCase{"tab width zero", std::string(600, '\t') + "\n", 0,
                 {{TOO_WIDE, std::string(READ_LINE_BUFFER_SIZE - 2, '\t') + "\n"}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// ---- readFileLines ---------------------------------------------------------

class ReadFileLinesTest : public TextStoreTest {
protected:
    LineChain chain{};

    const char* load(const std::string& content, std::int16_t firstLine = 1, std::int16_t lastLine = 0,
                     bool keepOnFailure = false) {
        inputFile = fileWith(content);
        EXPECT_NE(inputFile, nullptr);
        return readFileLines(&chain, "name.txt", firstLine, lastLine, keepOnFailure, releaseUnnamedLines);
    }

    std::vector<std::string> lines() const { return chainTexts(chain.chain, chain.lineCount); }

    // A run from a file is detached at both ends and exactly lineCount long.
    void expectDetachedRun() const {
        ASSERT_GT(chain.lineCount, 0);
        ASSERT_NE(chain.chain, nullptr);
        EXPECT_EQ(chain.chain->prev, nullptr);
        LineNode* last = walkNodes(chain.chain, static_cast<std::int16_t>(chain.lineCount - 1));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->next, nullptr);
        for (LineNode* node = chain.chain; node->next; node = node->next) EXPECT_EQ(node->next->prev, node);
    }
};

// The messages as the user sees them, highlighted and then back to normal.
const char* const tooLong = CODE_HIGHLIGHT "Line too long" CODE_NORMAL;
const char* const tooBig = CODE_HIGHLIGHT "File too big" CODE_NORMAL;
const char* const emptyOrNonAscii = CODE_HIGHLIGHT "File is empty or non-ASCII" CODE_NORMAL;

struct FileCase {
    const char* name;
    std::string content;
    std::int16_t firstLine;
    std::int16_t lastLine;
    const char* message;  // null for success
    std::vector<std::string> lines;
};

TEST_F(ReadFileLinesTest, ContentRangesAndFailures) {
    const std::string ten = numberedLines(10);
    const FileCase cases[] = {
        {"cr lf then lf", "one\r\ntwo\n", 1, 0, nullptr, {"one\n", "two\n"}},
        {"zero bytes", "", 1, 0, emptyOrNonAscii, {}},
        {"one empty line", "\n", 1, 0, nullptr, {"\n"}},
        {"final line without lf", "a\nb\nc", 1, 0, nullptr, {"a\n", "b\n", "c\n"}},
        {"no lf at all", "only", 1, 0, nullptr, {"only\n"}},
        {"only a ctrl-z", "\x1a", 1, 0, nullptr, {"\x1a\n"}},
        {"lone cr inside", "a\rb\r\n", 1, 0, nullptr, {"a\rb\n"}},
        {"lines 3 to 5 of ten", ten, 3, 5, nullptr, {"3\n", "4\n", "5\n"}},
        {"last of ten", ten, 10, 0, nullptr, {"10\n"}},
        {"first line beyond the end", ten, 11, 0, emptyOrNonAscii, {}},
        {"first after last", ten, 5, 3, emptyOrNonAscii, {}},
        {"535 wide", x535 + "\n", 1, 0, nullptr, {x535 + "\n"}},
        {"536 wide", x535 + "x\nnext\n", 1, 0, tooLong, {}},
        {"too long among dropped lines", "a\n" + x535 + "x\nb\n", 3, 0, tooLong, {}},
        // The line after the range is read to find that the range has ended.
        {"too long just after the range", "a\nb\n" + x535 + "x\n", 1, 2, tooLong, {}},
        {"too long two after the range", "a\nb\nc\n" + x535 + "x\n", 1, 2, nullptr, {"a\n", "b\n"}},
        {"nul byte", "a\nb\0c\nd\n"s, 1, 0, emptyOrNonAscii, {}},
        {"nul byte in a dropped line", "\0\nb\n"s, 2, 0, emptyOrNonAscii, {}},
        {"nul beyond the last line wanted", "a\n\0\n"s, 1, 1, nullptr, {"a\n"}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        heapReleaseAll();
        const HeapUse before = heapUse();
        const char* message = load(c.content, c.firstLine, c.lastLine);
        EXPECT_EQ(inputFile, nullptr) << "the input file is always closed";
        if (c.message) {
            EXPECT_STREQ(message, c.message);
            EXPECT_EQ(readError, message);
            EXPECT_EQ(chain.lineCount, 0);
            EXPECT_EQ(chain.chain, nullptr);
            EXPECT_EQ(heapUse(), before) << "lines read before the failure are freed";
        } else {
            EXPECT_EQ(message, nullptr) << message;
            EXPECT_EQ(lines(), c.lines);
            expectDetachedRun();
        }
    }
}

// Lines of filler that end exactly at offset, so that what follows starts
// there.
std::string fillerUpTo(std::size_t offset) {
    std::string content;
    while (content.size() + 200 < offset) content += std::string(99, 'f') + "\n";
    const std::size_t rest = offset - content.size();
    if (rest > 0) content += std::string(rest - 1, 'g') + "\n";
    return content;
}

// What a file of plain lines reads as: each line with one newline, a CR
// before the line feed dropped, a last line without line feed kept.
std::vector<std::string> plainLines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < content.size()) {
        std::size_t end = content.find('\n', at);
        std::string line = content.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line + "\n");
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// The file is read in blocks: whatever lies across a block's edge must read
// as it would anywhere else.
TEST_F(ReadFileLinesTest, LinesAcrossBlockEdges) {
    const std::size_t edge = READ_BLOCK_SIZE;
    const std::string wide535 = std::string(200, 'w') + std::string(335, 'v');
    struct EdgeCase {
        const char* name;
        std::string content;
        const char* message;  // null: the lines are plainLines(content)
    };
    const EdgeCase cases[] = {
        {"cr as the block's last byte, lf the next one's first", fillerUpTo(edge - 4) + "abc\r\nnext\n", nullptr},
        {"cr lf just before the edge", fillerUpTo(edge - 5) + "abc\r\nnext\n", nullptr},
        {"cr lf just after the edge", fillerUpTo(edge - 3) + "abc\r\nnext\n", nullptr},
        {"lf as the block's last byte", fillerUpTo(edge - 4) + "abc\nnext\n", nullptr},
        {"lf as the next block's first byte", fillerUpTo(edge - 3) + "abc\nnext\n", nullptr},
        {"file ends with lf at the edge", fillerUpTo(edge), nullptr},
        {"last line without lf after the edge", fillerUpTo(edge) + "tail", nullptr},
        {"last line without lf across the edge", fillerUpTo(edge - 2) + "tail", nullptr},
        {"last line without lf ending in cr across the edge", fillerUpTo(edge - 2) + "ta\r", nullptr},
        {"535 wide across the edge", fillerUpTo(edge - 300) + wide535 + "\nnext\n", nullptr},
        {"535 wide across the second edge", fillerUpTo(2 * edge - 1) + wide535 + "\n", nullptr},
        {"empty lines at the edge", fillerUpTo(edge - 1) + "\n\n\n", nullptr},
        {"too long across the edge", fillerUpTo(edge - 300) + wide535 + "x\nnext\n", tooLong},
        {"too long without lf to the end", fillerUpTo(edge - 100) + std::string(2000, 'z'), tooLong},
        {"tabs too wide across the edge", fillerUpTo(edge - 30) + std::string(67, '\t') + "\n", tooLong},
        {"nul after the first block", fillerUpTo(edge + 200) + "a\0b\n"s, emptyOrNonAscii},
        {"nul as the first byte of the second block", fillerUpTo(edge) + "\0\n"s, emptyOrNonAscii},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        heapReleaseAll();
        const HeapUse before = heapUse();
        const char* message = load(c.content);
        EXPECT_EQ(inputFile, nullptr);
        if (c.message) {
            EXPECT_STREQ(message, c.message);
            EXPECT_EQ(chain.lineCount, 0);
            EXPECT_EQ(heapUse(), before);
        } else {
            ASSERT_EQ(message, nullptr) << message;
            EXPECT_EQ(lines(), plainLines(c.content));
            expectDetachedRun();
            freeLines(chain.chain, chain.lineCount);
        }
    }
}

// What readTextLine, one line after the other, gives for content by the
// rules of a read: the lines, or the failure message.
struct LineByLine {
    std::vector<std::string> lines;
    const char* message = nullptr;
};

LineByLine readLineByLine(const std::string& content) {
    LineByLine wanted;
    std::FILE* file = fileWith(content);
    EXPECT_NE(file, nullptr);
    if (!file) return wanted;
    for (;;) {
        char buffer[READ_LINE_BUFFER_SIZE];
        std::int16_t length = 0;
        const LineEnd result = readTextLine(file, buffer, length);
        if (result == AT_END && length == 0) break;
        if (result == TOO_WIDE) { wanted.message = tooLong; break; }
        if (wanted.lines.size() == static_cast<std::size_t>(MAX_READ_LINES)) { wanted.message = tooBig; break; }
        if (std::memchr(buffer, '\0', static_cast<std::size_t>(length))) { wanted.message = emptyOrNonAscii; break; }
        wanted.lines.emplace_back(buffer, static_cast<std::size_t>(length));
        if (result == AT_END) break;
    }
    std::fclose(file);
    if (!wanted.message && wanted.lines.empty()) wanted.message = emptyOrNonAscii;
    return wanted;
}

// A read's outcome against what reading line by line gave.
void expectAsLineByLine(const LineByLine& wanted, const char* message, const std::vector<std::string>& lines) {
    if (wanted.message) {
        EXPECT_STREQ(message, wanted.message);
        return;
    }
    EXPECT_EQ(message, nullptr) << message;
    EXPECT_EQ(lines, wanted.lines);
}

// Whatever the bytes, reading a whole file gives what readTextLine, one
// line after the other, gives by the rules of a read: the same lines, or
// the same failure.
TEST_F(ReadFileLinesTest, BlocksReadAsLineByLine) {
    std::mt19937 random(12345);
    const char alphabet[] = {'a', 'b', ' ', '\t', '\r', '\n', '\n', '\x01', '\xe9', 'z', '.'};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ts = static_cast<std::int16_t>(1 + round % 9);
        std::string content;
        const std::size_t size = random() % (3 * READ_BLOCK_SIZE);
        // Long stretches without a line end now and then, so that some lines
        // come near the width limit.
        while (content.size() < size) {
            if (random() % 50 == 0) content += std::string(random() % 560, 'q');
            content += alphabet[random() % sizeof alphabet];
        }
        if (round % 5 == 4) content[random() % content.size()] = '\0';

        const LineByLine wanted = readLineByLine(content);
        heapReleaseAll();
        const char* message = load(content);
        expectAsLineByLine(wanted, message, lines());
        freeLines(chain.chain, chain.lineCount);
    }
}

// Lines whose width lands on the limit and on each of the seventeen widths
// below it (every length a line's last sixteen bytes can leave over) and
// one above, with their tabs and control bytes at the start, in the middle
// or at the end (where the width count looks at a line's last bytes), for
// several tab widths: the read agrees with readTextLine on each.
TEST_F(ReadFileLinesTest, WidthsAtTheLimitAsLineByLine) {
    const std::string specials[] = {"\t", "\x01", "\t\x1f", "\x7f\t\x02"};
    const std::int16_t tabWidths[] = {1, 2, 3, 8, 12};
    for (std::int16_t tabs : tabWidths) {
        ts = tabs;
        for (const std::string& special : specials)
            for (int copies : {1, 14, 40}) {
                std::string run;
                for (int i = 0; i < copies; ++i) run += special;
                const int plainAtLimit = 536 - displayWidth(run);
                for (int place = 0; place < 3; ++place)
                    for (int plain = plainAtLimit - 17; plain <= plainAtLimit + 1; ++plain) {
                        if (plain < 0) continue;
                        std::string line(static_cast<std::size_t>(plain), 'x');
                        const std::size_t at = place == 0 ? 0 : place == 1 ? line.size() / 2 : line.size();
                        line.insert(at, run);
                        const std::string content = line + "\nnext\n";
                        const LineByLine wanted = readLineByLine(content);
                        heapReleaseAll();
                        const char* message = load(content);
                        SCOPED_TRACE("ts " + std::to_string(ts) + ", " + std::to_string(plain) + " plain bytes, " +
                                     std::to_string(copies) + " specials placed " + std::to_string(place));
                        expectAsLineByLine(wanted, message, lines());
                        freeLines(chain.chain, chain.lineCount);
                        if (HasFailure()) return;
                    }
            }
    }
}

TEST_F(ReadFileLinesTest, ShowsWhatItReads) {
    showMessage(CODE_HIGHLIGHT "an older and longer message" CODE_NORMAL);
    ASSERT_EQ(load("a\n"), nullptr);
    EXPECT_EQ(messageLine(), "Reading \"name.txt\"");
    EXPECT_NE(screenGrid.cells[bottomRow][0].attr & 0x80, 0) << "the notice blinks";
}

TEST_F(ReadFileLinesTest, MoreLinesThanABufferHolds) {
    const std::string exactly = numberedLines(MAX_READ_LINES);
    const std::string oneMore = numberedLines(MAX_READ_LINES + 1);

    EXPECT_EQ(load(exactly), nullptr);
    EXPECT_EQ(chain.lineCount, MAX_READ_LINES);
    heapReleaseAll();

    // Without a last line the whole file is wanted, and it does not fit.
    const HeapUse before = heapUse();
    EXPECT_STREQ(load(oneMore), tooBig);
    EXPECT_EQ(heapUse(), before);
    EXPECT_EQ(inputFile, nullptr);

    // An explicit last line is a range: the read stops there.
    EXPECT_EQ(load(oneMore, 1, MAX_READ_LINES), nullptr);
    EXPECT_EQ(chain.lineCount, MAX_READ_LINES);
    EXPECT_EQ(lines().back(), "32000\n");
    expectDetachedRun();
    heapReleaseAll();

    // At start-up the lines read so far are kept for the caller.
    EXPECT_STREQ(load(oneMore, 1, 0, true), tooBig);
    EXPECT_EQ(chain.lineCount, MAX_READ_LINES);
    EXPECT_EQ(lines().front(), "1\n");
    expectDetachedRun();
}

// A file larger than the heap's large pages: its lines fill them, run on
// into ordinary chunks, and the totals the read hands back are the count
// of what it made. Freed, they give the budget back whole.
TEST_F(ReadFileLinesTest, AFileLargerThanALargePageReadsWhole) {
    std::string content;
    std::vector<std::string> wanted;
    for (int i = 0; i < MAX_READ_LINES; ++i) {
        std::string line = std::to_string(i) + std::string(static_cast<std::size_t>(40 + i % 200), 'y') + "\n";
        content += line;
        wanted.push_back(line);
    }
    ASSERT_GT(content.size(), 4u * 1024 * 1024);
    const std::int64_t untouched = heapUntouchedBytes();
    inputFile = fileWith(content);
    ReadTotals totals{};
    ASSERT_EQ(readFileLines(&chain, "name.txt", 1, 0, 0, nullptr, &totals), nullptr);
    EXPECT_EQ(lines(), wanted);
    EXPECT_EQ(totals.last, walkNodes(chain.chain, static_cast<std::int16_t>(MAX_READ_LINES - 1)));
    // The size in the file: countChars counts CR LF, these lines end in LF.
    EXPECT_EQ(totals.characters, countChars(chain.chain, MAX_READ_LINES) - MAX_READ_LINES);
    EXPECT_EQ(totals.characters, static_cast<std::int32_t>(content.size()));
    EXPECT_FALSE(totals.crlfSeen);
    EXPECT_TRUE(heapIsConsistent());
    freeLines(chain.chain, chain.lineCount);
    EXPECT_TRUE(heapIsConsistent());
    EXPECT_EQ(heapUntouchedBytes(), untouched);
}

// Where the terminal draws characters the read says whether every line
// was UTF-8: ASCII before the first high byte of a block is passed over,
// so a character or a stray byte far into the file, across a block's
// edge, or at its very end must still be seen.
TEST_F(ReadFileLinesTest, TheReadSaysWhetherTheFileIsUtf8) {
    const std::string ascii = [] {
        std::string text;
        for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + " of plain text\n";
        return text;
    }();
    ASSERT_GT(ascii.size(), 2 * READ_BLOCK_SIZE);
    struct Case {
        const char* what;
        std::string content;
        bool valid;
    };
    const Case cases[] = {
        {"ASCII", ascii, true},
        {"characters far in", ascii + "caf\xc3\xa9 \xe6\x97\xa5\n" + ascii, true},
        {"a stray byte far in", ascii + "caf\xe9\n" + ascii, false},
        {"a character cut at the end", ascii + "\xe6\x97", false},
        {"characters on every line", std::string(500, 'x') + "\n\xc3\xa9\n\xc3\xa9\n", true},
        {"a stray byte after characters on the line before", "\xc3\xa9\nok\n\x80\n", false},
    };
    for (const Case& c : cases) {
        for (bool drawn : {true, false}) {
            charactersDrawn = drawn;
            inputFile = fileWith(c.content);
            ReadTotals totals{};
            ASSERT_EQ(readFileLines(&chain, "name.txt", 1, 0, 0, nullptr, &totals), nullptr) << c.what;
            // Looked for only where it counts.
            EXPECT_EQ(totals.validUtf8, drawn && c.valid) << c.what << (drawn ? "" : ", bytes drawn");
            freeLines(chain.chain, chain.lineCount);
        }
    }
    charactersDrawn = false;
}

TEST_F(ReadFileLinesTest, ExhaustedHeapIsFileTooBig) {
    const std::string content = numberedLines(2000);
    for (int keep : {0, 1}) {
        SCOPED_TRACE(keep ? "kept" : "freed");
        heapReleaseAll();
        heapSetBudget(20000);
        const HeapUse before = heapUse();
        EXPECT_STREQ(load(content, 1, 0, keep), tooBig);
        EXPECT_EQ(inputFile, nullptr);
        EXPECT_TRUE(heapIsConsistent());
        if (keep) {
            expectDetachedRun();
            const std::vector<std::string> kept = lines();
            ASSERT_FALSE(kept.empty());
            EXPECT_LT(kept.size(), 2000u);
            for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], std::to_string(i + 1) + "\n");
            freeLines(chain.chain, chain.lineCount);
        }
        EXPECT_EQ(heapUse(), before);
    }
}

TEST_F(ReadFileLinesTest, UnnamedRegisterIsEmptiedFirstWhenItOwnsLines) {
    struct Case {
        RegisterState state;
        bool save;
        bool emptied;
    };
    const Case cases[] = {
        {RegisterState::owned, true, true},
        {RegisterState::owned, false, false},
        {RegisterState::inBuffer, true, false},
    };
    for (const Case& c : cases) {
        heapReleaseAll();
        editLayerState = {};
        unnamedRegister = newRegister();
        buildBuffer({"old"});
        LineNode* held = headNode->next;
        unlinkLines(held, 1);
        held->prev = held->next = nullptr;
        setRegister(unnamedRegister, held, 1, c.state, TextShape::lines);
        saveToRegister = c.save;
        const HeapUse before = heapUse();

        ASSERT_EQ(load("new\n"), nullptr);
        freeLines(chain.chain, chain.lineCount);
        if (c.emptied) {
            EXPECT_EQ(unnamedRegister->chain, nullptr);
            EXPECT_EQ(unnamedRegister->state, RegisterState::inBuffer);
            EXPECT_EQ(before.blocks - heapUse().blocks, 1u) << "the register's line was freed";
        } else {
            EXPECT_EQ(unnamedRegister->chain, held);
            EXPECT_EQ(heapUse(), before);
        }
    }
}

TEST_F(ReadFileLinesTest, RegisterCanReceiveTheLines) {
    unnamedRegister = newRegister();
    setRegister(unnamedRegister, nullptr, 0, RegisterState::owned, TextShape::lines);
    inputFile = fileWith("x\ny\n");
    ASSERT_EQ(readFileLines(unnamedRegister, "out", 1, -1, 0, nullptr), nullptr);
    EXPECT_EQ(chainTexts(unnamedRegister->chain, unnamedRegister->lineCount), (std::vector<std::string>{"x\n", "y\n"}));
}

TEST_F(ReadFileLinesTest, OneHugeLineIsTooLong) {
    const HeapUse before = heapUse();
    EXPECT_STREQ(load(std::string(1 << 20, 'x')), tooLong);
    EXPECT_EQ(heapUse(), before);
}

// Whatever the bytes, a read ends with one of its messages or with lines
// that keep the line rules, and leaves no memory behind.
TEST_F(ReadFileLinesTest, RandomBytesGiveAMessageOrLines) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const bool manyLineFeeds = round % 2 == 0;
        std::string content(random() % 4000, '\0');
        for (char& c : content) {
            c = static_cast<char>(random() % 256);
            if (manyLineFeeds && random() % 20 == 0) c = '\n';
            if (round % 4 < 2 && c == '\0') c = 'n';  // half the files hold no NUL
        }
        heapReleaseAll();
        const HeapUse before = heapUse();
        const char* message = load(content);
        EXPECT_EQ(inputFile, nullptr);
        if (message) {
            EXPECT_TRUE(message == LINE_TOO_LONG_MESSAGE || message == EMPTY_FILE_MESSAGE) << message;
            EXPECT_EQ(heapUse(), before);
            continue;
        }
        expectDetachedRun();
        for (const std::string& text : lines()) {
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(text.back(), '\n');
            EXPECT_EQ(text.find('\n'), text.size() - 1);
            EXPECT_LT(displayWidth(text.substr(0, text.size() - 1)), MAX_LINE_WIDTH);
        }
        freeLines(chain.chain, chain.lineCount);
        EXPECT_EQ(heapUse(), before);
    }
}

TEST_F(ReadFileLinesTest, BreakAbandonsTheReadAndCleansUp) {
    const HeapUse before = heapUse();
    setBreakAction(abandonRead);
    breakRaise();
    EXPECT_THROW(load(numberedLines(10000)), ReadAbandoned);
    setBreakAction(nullptr);
    breakClear();
    EXPECT_EQ(inputFile, nullptr);
    EXPECT_EQ(chain.chain, nullptr);
    EXPECT_EQ(chain.lineCount, 0);
    EXPECT_EQ(heapUse(), before);
}

TEST_F(ReadFileLinesTest, ResetClosesALeftOverInputFile) {
    inputFile = fileWith("a\n");
    readError = EMPTY_FILE_MESSAGE;
    freshTextLayer();
    EXPECT_EQ(inputFile, nullptr);
    EXPECT_EQ(readError, nullptr);
}

}  // namespace
}  // namespace zu::test
