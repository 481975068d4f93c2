#include "text/file_reader.h"

#include <cstring>

#include "console/message_line.h"
#include "options/option_values.h"
#include "platform/break_signal.h"
#include "platform/files.h"
#include "text/memory_guard.h"

namespace zu {

const char* const LINE_TOO_LONG_MESSAGE = "\x02Line too long\x01";
const char* const FILE_TOO_BIG_MESSAGE = "\x02" "File too big\x01";
const char* const EMPTY_FILE_MESSAGE = "\x02" "File is empty or non-ASCII\x01";

std::FILE* inputFile = nullptr;
const char* readError = nullptr;

namespace {

// Ctrl-C is looked at this often while a file is read, so that a long read
// can be abandoned without the cost of a check on every line.
constexpr std::int32_t BREAK_POLL_LINES = 2048;

// Room for the newline and the NUL behind the stored bytes. The width
// limit keeps a line well inside the buffer while every byte counts at
// least 1; this bound holds even for a tab width that does not.
constexpr int MAX_STORED_BYTES = READ_LINE_BUFFER_SIZE - 2;

inline std::int32_t byteWidth(int c) { return c >= 32 ? 1 : c == '\t' ? ts : 2; }

// A read that a signal cut short (Ctrl-C while a pipe waits for its
// writer) is not the end of the file: the break is carried out, or the read
// goes on.
inline int nextByte(std::FILE* file) {
    int c;
    while ((c = getc_unlocked(file)) == EOF && readInterrupted(file)) pollBreak();
    return c;
}

void closeInputFile() {
    if (!inputFile) return;
    std::fclose(inputFile);
    inputFile = nullptr;
}

// Whatever way readFileLines is left, also by an abandoned command, the
// input file ends up closed and a chain that the caller is not to keep is
// freed.
struct ReadGuard {
    LineChain* chainOut = nullptr;
    bool keepLines = false;

    ReadGuard() = default;
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;
    ~ReadGuard() {
        closeInputFile();
        if (!chainOut || keepLines) return;
        freeLines(chainOut->chain, chainOut->lineCount);
        chainOut->chain = nullptr;
        chainOut->lineCount = 0;
    }
};

// The bytes of a line stop being readable as one line once they hold this
// many: readTextLine gives up on the byte after MAX_STORED_BYTES stored.
constexpr std::size_t LONGEST_LINE_BYTES = MAX_STORED_BYTES + 1;

// readFileLines takes the file in large blocks and finds the line ends with
// memchr; readTextLine, byte by byte, serves the small files read line by
// line. Both keep the same rules: tooLong is readTextLine's width limit
// applied to a whole line at once.

class BlockReader {
public:
    explicit BlockReader(std::FILE* file) : file_(file) {}

    // The next line's bytes without its line feed (ended true), or the
    // bytes after the last line feed (ended false); false when no byte at
    // all is left. A run of LONGEST_LINE_BYTES without a line feed comes
    // back as it is: it is too long whatever follows.
    bool nextLine(const char*& bytes, std::size_t& count, bool& ended) {
        for (;;) {
            const std::size_t waiting = end_ - start_;
            auto* lineFeed = static_cast<const char*>(std::memchr(block_ + start_, '\n', waiting));
            if (lineFeed) {
                bytes = block_ + start_;
                count = static_cast<std::size_t>(lineFeed - bytes);
                ended = true;
                start_ += count + 1;
                return true;
            }
            if (waiting >= LONGEST_LINE_BYTES || atEnd_) {
                if (waiting == 0) return false;
                bytes = block_ + start_;
                count = waiting;
                ended = false;
                start_ = end_;
                return true;
            }
            refill();
        }
    }

private:
    // Moves the unfinished line to the front and reads behind it. A read
    // that a signal cut short (Ctrl-C while a pipe waits for its writer) is
    // not the end of the file: the break is carried out, or the read goes on.
    void refill() {
        const std::size_t waiting = end_ - start_;
        std::memmove(block_, block_ + start_, waiting);
        start_ = 0;
        end_ = waiting;
        for (;;) {
            const std::size_t got = std::fread(block_ + end_, 1, sizeof block_ - end_, file_);
            end_ += got;
            if (readInterrupted(file_)) {
                pollBreak();
                if (got > 0) return;
                continue;
            }
            if (got == 0) atEnd_ = true;
            return;
        }
    }

    std::FILE* file_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    // One block at a time is read; the reader is not re-entered.
    static char block_[READ_BLOCK_SIZE];
};

char BlockReader::block_[READ_BLOCK_SIZE];

// 1 in each byte of word that is zero, 0 in the others.
inline std::uint64_t zeroByteFlags(std::uint64_t word) {
    constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t nonZero = ((word & LOW7) + LOW7) | word;
    return ~(nonZero | LOW7) >> 7;
}

// The sum of the eight byte counters of flags. Each counter stays below
// 256 for a line of up to 2040 bytes; the sums are taken in 16-bit lanes.
inline std::int32_t sumOfByteCounters(std::uint64_t flags) {
    constexpr std::uint64_t EVEN_BYTES = 0x00FF00FF00FF00FFull;
    const std::uint64_t pairs = (flags & EVEN_BYTES) + ((flags >> 8) & EVEN_BYTES);
    return static_cast<std::int32_t>((pairs * 0x0001000100010001ull) >> 48);
}

// readTextLine stops on the first byte after the first one that brings the
// width to MAX_LINE_WIDTH or finds MAX_STORED_BYTES stored. With no byte
// narrower than nothing the width only grows, so the whole line's width
// decides; a negative tab width (only set directly) is walked byte by byte.
bool tooLong(const char* bytes, std::size_t count) {
    if (count >= LONGEST_LINE_BYTES) return true;
    if (count < 2) return false;
    const std::int32_t widest = ts > 2 ? ts : 2;
    if (static_cast<std::int32_t>(count) * widest < MAX_LINE_WIDTH) return false;
    if (ts < 0) {
        std::int32_t width = byteWidth(static_cast<unsigned char>(bytes[0]));
        for (std::size_t i = 1; i < count; ++i) {
            width += byteWidth(static_cast<unsigned char>(bytes[i]));
            if (width >= MAX_LINE_WIDTH) return true;
        }
        return false;
    }
    std::size_t i = 0;
    // Eight bytes at a time: a byte is a control byte when its top three
    // bits are clear, a tab when it equals 9; each byte position counts
    // its own, and the counters are added up once.
    std::uint64_t controlFlags = 0;
    std::uint64_t tabFlags = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        controlFlags += zeroByteFlags(word & 0xE0E0E0E0E0E0E0E0ull);
        tabFlags += zeroByteFlags(word ^ 0x0909090909090909ull);
    }
    std::int32_t controls = sumOfByteCounters(controlFlags);
    std::int32_t tabs = sumOfByteCounters(tabFlags);
    for (; i < count; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        controls += c < 32;
        tabs += c == '\t';
    }
    // Every byte 1, every control byte one more, a tab ts in all.
    const std::int32_t width = static_cast<std::int32_t>(count) + controls + tabs * (ts - 2);
    return width >= MAX_LINE_WIDTH;
}

}  // namespace

void resetFileReader() {
    closeInputFile();
    readError = nullptr;
}

int readTextLine(std::FILE* file, char* buffer, std::int16_t& length) {
    length = 0;
    int c = nextByte(file);
    if (c == EOF) return 1;
    std::int32_t width = byteWidth(c);
    if (c == '\n') {
        buffer[0] = '\n';
        buffer[1] = '\0';
        length = 1;
        return 0;
    }
    int stored = 0;
    buffer[stored++] = static_cast<char>(c);
    int result;
    for (;;) {
        c = nextByte(file);
        if (c == EOF) {
            result = 1;
            break;
        }
        width += byteWidth(c);
        if (c == '\n') {
            result = 0;
            break;
        }
        // The byte that reaches the limit is consumed and lost.
        if (width >= MAX_LINE_WIDTH || stored >= MAX_STORED_BYTES) {
            result = 2;
            break;
        }
        buffer[stored++] = static_cast<char>(c);
    }
    // A carriage return before the line end is the DOS half of CR LF.
    if (buffer[stored - 1] == '\r')
        buffer[stored - 1] = '\n';
    else
        buffer[stored++] = '\n';
    buffer[stored] = '\0';
    length = static_cast<std::int16_t>(stored);
    return result;
}

const char* readFileLines(LineChain* chainOut, const char* name, std::int16_t firstLine,
                          std::int16_t lastLine, int keepOnFailure, void (*makeRoom)()) {
    ReadGuard guard;
    auto fail = [&](const char* message) {
        readError = message;
        guard.keepLines = keepOnFailure != 0;
        return readError;
    };

    if (inputFile) std::setvbuf(inputFile, nullptr, _IOFBF, INPUT_BUFFER_SIZE);
    clearMessageLine();
    showText(3, "\x05Reading \"", name ? name : "", "\"\x01");

    if (makeRoom) makeRoom();

    chainOut->chain = nullptr;
    chainOut->lineCount = 0;
    guard.chainOut = chainOut;
    // Without an explicit last line the whole file is wanted: one that has
    // more lines than a buffer can number is refused, not cut short.
    const bool wholeFile = lastLine <= 0;
    if (wholeFile) lastLine = MAX_READ_LINES;
    if (!inputFile) return fail(EMPTY_FILE_MESSAGE);

    BlockReader reader(inputFile);
    char line[READ_LINE_BUFFER_SIZE];
    LineNode* last = nullptr;
    for (std::int32_t lineNo = 1;; ++lineNo) {
        if (lineNo % BREAK_POLL_LINES == 0) pollBreak();
        const char* bytes = nullptr;
        std::size_t count = 0;
        bool ended = false;
        // No byte left: the file ends with a line feed (or is empty).
        if (!reader.nextLine(bytes, count, ended)) break;
        if (tooLong(bytes, count)) return fail(LINE_TOO_LONG_MESSAGE);
        const bool wanted = lineNo >= firstLine;
        if (wanted && lineNo > lastLine) {
            if (wholeFile) return fail(FILE_TOO_BIG_MESSAGE);
            break;
        }
        // A NUL would end the stored text early and leave it without its
        // newline; such a file is not text.
        if (std::memchr(bytes, '\0', count)) return fail(EMPTY_FILE_MESSAGE);
        if (wanted) {
            // A final line without a line feed still counts: dropping it
            // would lose it on the next write. A carriage return before
            // the line end is the DOS half of CR LF.
            std::memcpy(line, bytes, count);
            std::size_t length = count;
            if (length > 0 && line[length - 1] == '\r')
                line[length - 1] = '\n';
            else
                line[length++] = '\n';
            LineNode* node = newLineNodeOf(line, length, " ");
            if (!node) return fail(FILE_TOO_BIG_MESSAGE);
            node->prev = last;
            node->next = nullptr;
            if (last)
                last->next = node;
            else
                chainOut->chain = node;
            last = node;
            ++chainOut->lineCount;
        }
        if (!ended) break;
    }

    if (chainOut->lineCount == 0) return fail(EMPTY_FILE_MESSAGE);
    guard.keepLines = true;
    return nullptr;
}

}  // namespace zu
