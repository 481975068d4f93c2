#include "text/file_reader.h"

#include <cstring>

#include "console/console.h"
#include "console/message_line.h"
#include "base/utf8.h"
#include "console/width_limits.h"
#include "platform/break_signal.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "text/line_ends.h"
#include "text/memory_guard.h"

namespace zu {

const char* const LINE_TOO_LONG_MESSAGE = CODE_HIGHLIGHT "Line too long" CODE_NORMAL;
const char* const FILE_TOO_BIG_MESSAGE = CODE_HIGHLIGHT "File too big" CODE_NORMAL;
const char* const EMPTY_FILE_MESSAGE = CODE_HIGHLIGHT "File is empty or non-ASCII" CODE_NORMAL;

void closeInputFile() {
    if (!inputFile) return;
    std::fclose(inputFile);
    inputFile = nullptr;
}

namespace {

// Ctrl-C is looked at this often while a file is read, so that a long read
// can be abandoned without the cost of a check on every line.
constexpr std::int32_t BREAK_POLL_LINES = 2048;

// Room for the newline and the NUL behind the stored bytes. The width
// limit keeps a line well inside the buffer while every byte counts at
// least 1; this bound holds even for a tab width that does not.
constexpr int MAX_STORED_BYTES = READ_LINE_BUFFER_SIZE - 2;

// The cells byte c takes with tab stops tabWidth apart, counted as the
// width limit counts them: a tab a whole stop wherever it stands.
inline std::int32_t byteWidth(int c, std::int32_t tabWidth) { return c >= 32 ? 1 : c == '\t' ? tabWidth : 2; }

// A read that a signal cut short (Ctrl-C while a pipe waits for its
// writer) is not the end of the file: the break is carried out, or the read
// goes on.
inline int nextByte(std::FILE* file) {
    int c;
    while ((c = getc_unlocked(file)) == EOF && readInterrupted(file)) pollBreak();
    return c;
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

    // Whether the count bytes at bytes, the line nextLine just gave, hold a
    // NUL. The block is searched once for its first NUL, and again only
    // past one: a file of text is looked at once, not line by line.
    bool holdsNul(const char* bytes, std::size_t count) {
        const std::size_t from = static_cast<std::size_t>(bytes - block_);
        if (!nulKnown_ || nulAt_ < from) {
            auto* nul = static_cast<const char*>(std::memchr(bytes, '\0', end_ - from));
            nulAt_ = nul ? static_cast<std::size_t>(nul - block_) : end_;
            nulKnown_ = true;
        }
        return nulAt_ < from + count;
    }

    // Whether the count bytes at bytes, the line nextLine just gave, are
    // valid UTF-8. As with the NUL, the block is searched once for its
    // first byte above 0x7F, so the lines of ASCII before it cost nothing
    // more; a line that holds one is looked through.
    bool holdsValidUtf8(const char* bytes, std::size_t count) {
        const std::size_t from = static_cast<std::size_t>(bytes - block_);
        if (!highKnown_ || highAt_ < from) {
            highAt_ = firstHighByte(from);
            highKnown_ = true;
        }
        return highAt_ >= from + count || isValidUtf8(bytes, count);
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
        nulKnown_ = false;
        highKnown_ = false;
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
    // Where the first NUL at or after the last search's start is (end_ for
    // none), once the block has been searched.
    std::size_t nulAt_ = 0;
    bool nulKnown_ = false;
    std::size_t highAt_ = 0;
    bool highKnown_ = false;

    // The index of the first byte above 0x7F from from on, or end_: 32
    // bytes a step while none is, then byte by byte.
    std::size_t firstHighByte(std::size_t from) const {
        constexpr std::size_t STEP = 4 * sizeof(std::uint64_t);
        std::size_t i = from;
        for (; i + STEP <= end_; i += STEP) {
            std::uint64_t words[4];
            std::memcpy(words, block_ + i, sizeof words);
            if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) != 0) break;
        }
        while (i < end_ && static_cast<unsigned char>(block_[i]) < 0x80) ++i;
        return i;
    }
    bool atEnd_ = false;
    // One block at a time is read; the reader is not re-entered. Scratch,
    // not state: nothing in it carries from one read to the next, so it
    // stays out of textLayerState and a fresh editor does not touch its
    // pages.
    static char block_[READ_BLOCK_SIZE];
};

char BlockReader::block_[READ_BLOCK_SIZE];

// Sixteen bytes handled as one value: both compilers turn the operations
// below into the machine's vector instructions where it has them.
using ByteVector = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t VECTOR_BYTES = sizeof(ByteVector);

inline ByteVector loadBytes(const char* bytes) {
    ByteVector v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

inline void storeBytes(char* to, ByteVector v) { std::memcpy(to, &v, sizeof v); }

// Copies a line's bytes into its node. A line is short: a few vector moves
// (the last one ending on the last byte) beat the string-move instruction a
// copy of unknown length is otherwise turned into, whose start-up alone
// costs more than copying a typical line.
inline void copyLineBytes(char* to, const char* from, std::size_t count) {
    if (count >= VECTOR_BYTES) {
        for (std::size_t i = 0; i + VECTOR_BYTES < count; i += VECTOR_BYTES) storeBytes(to + i, loadBytes(from + i));
        storeBytes(to + count - VECTOR_BYTES, loadBytes(from + count - VECTOR_BYTES));
        return;
    }
    for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
}

// The sum of the sixteen byte counters of counts, each below 256.
inline std::int32_t sumOfCounters(ByteVector counts) {
    std::uint64_t halves[2];
    std::memcpy(halves, &counts, sizeof halves);
    constexpr std::uint64_t EVEN_BYTES = 0x00FF00FF00FF00FFull;
    const std::uint64_t pairs = (halves[0] & EVEN_BYTES) + ((halves[0] >> 8) & EVEN_BYTES) +
                                (halves[1] & EVEN_BYTES) + ((halves[1] >> 8) & EVEN_BYTES);
    return static_cast<std::int32_t>((pairs * 0x0001000100010001ull) >> 48);
}

// Lanes that are 0xFF from index 16 - n on: the last n lanes of a vector.
alignas(16) const unsigned char TAIL_LANES[2 * VECTOR_BYTES] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// readTextLine stops on the first byte after the first one that brings the
// width to MAX_LINE_WIDTH or finds MAX_STORED_BYTES stored. With no byte
// narrower than nothing the width only grows, so the whole line's width
// decides; a negative tab width (only set directly) is walked byte by byte.
}  // namespace

std::int32_t widthAsRead(const char* text) {
    const std::int32_t tabWidth = tabStopInUse();
    std::int32_t width = 0;
    for (const char* p = text; *p && *p != '\n'; ++p) width += byteWidth(static_cast<unsigned char>(*p), tabWidth);
    return width;
}

namespace {

bool tooLong(const char* bytes, std::size_t count, std::int32_t tabWidth) {
    if (count >= LONGEST_LINE_BYTES) return true;
    if (count < 2) return false;
    const std::int32_t widest = tabWidth > 2 ? tabWidth : 2;
    if (static_cast<std::int32_t>(count) * widest < MAX_LINE_WIDTH) return false;
    if (tabWidth < 0 || count < VECTOR_BYTES) {
        std::int32_t width = byteWidth(static_cast<unsigned char>(bytes[0]), tabWidth);
        for (std::size_t i = 1; i < count; ++i) {
            width += byteWidth(static_cast<unsigned char>(bytes[i]), tabWidth);
            if (width >= MAX_LINE_WIDTH) return true;
        }
        return false;
    }
    // Sixteen bytes at a time: a lane counts its control bytes and its
    // tabs (a true comparison is all ones, so subtracting it adds one);
    // the counters are added up once. The last vector ends at the line's
    // end and counts only the lanes not counted yet.
    ByteVector controls = {};
    ByteVector tabs = {};
    std::size_t i = 0;
    for (; i + VECTOR_BYTES <= count; i += VECTOR_BYTES) {
        const ByteVector v = loadBytes(bytes + i);
        controls -= reinterpret_cast<ByteVector>(v < 32);
        tabs -= reinterpret_cast<ByteVector>(v == '\t');
    }
    if (i < count) {
        ByteVector fresh;
        std::memcpy(&fresh, TAIL_LANES + (count - i), sizeof fresh);
        const ByteVector v = loadBytes(bytes + count - VECTOR_BYTES);
        controls -= reinterpret_cast<ByteVector>(v < 32) & fresh;
        tabs -= reinterpret_cast<ByteVector>(v == '\t') & fresh;
    }
    // Every byte 1, every control byte one more, a tab a whole stop in all.
    const std::int32_t width =
        static_cast<std::int32_t>(count) + sumOfCounters(controls) + sumOfCounters(tabs) * (tabWidth - 2);
    return width >= MAX_LINE_WIDTH;
}

}  // namespace

LineEnd readTextLine(std::FILE* file, char* buffer, std::int16_t& length) {
    length = 0;
    int c = nextByte(file);
    if (c == EOF) return LineEnd::endOfFile;
    const std::int32_t tabWidth = tabStopInUse();
    std::int32_t width = byteWidth(c, tabWidth);
    if (c == '\n') {
        buffer[0] = '\n';
        buffer[1] = '\0';
        length = 1;
        return LineEnd::lineFeed;
    }
    int stored = 0;
    buffer[stored++] = static_cast<char>(c);
    LineEnd result;
    for (;;) {
        c = nextByte(file);
        if (c == EOF) {
            result = LineEnd::endOfFile;
            break;
        }
        width += byteWidth(c, tabWidth);
        if (c == '\n') {
            result = LineEnd::lineFeed;
            break;
        }
        // The byte that reaches the limit is consumed and lost.
        if (width >= MAX_LINE_WIDTH || stored >= MAX_STORED_BYTES) {
            result = LineEnd::widthLimit;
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
                          std::int16_t lastLine, bool keepOnFailure, void (*makeRoom)(), ReadTotals* totals) {
    ReadGuard guard;
    bool nothingRead = true;
    auto fail = [&](const char* message) {
        readError = message;
        guard.keepLines = keepOnFailure;
        if (totals) totals->nothingRead = nothingRead;
        return readError;
    };

    if (inputFile) std::setvbuf(inputFile, nullptr, _IOFBF, INPUT_BUFFER_SIZE);
    clearMessageLine();
    showText(CODE_BLINK "Reading \"", name ? name : "", "\"" CODE_NORMAL);

    if (makeRoom) makeRoom();

    chainOut->chain = nullptr;
    chainOut->lineCount = 0;
    guard.chainOut = chainOut;
    // Without an explicit last line the whole file is wanted: one that has
    // more lines than a buffer can number is refused, not cut short.
    const bool wholeFile = lastLine <= 0;
    if (wholeFile) lastLine = MAX_READ_LINES;
    if (!inputFile) return fail(EMPTY_FILE_MESSAGE);

    // Every byte of a whole file read takes at least a byte of the lines
    // made from it.
    if (wholeFile && firstLine <= 1) {
        const long length = openFileLength(inputFile);
        if (length > 0) heapExpectSmallBlocks(static_cast<std::size_t>(length));
    }

    BlockReader reader(inputFile);
    // One tab stop for the whole read, as readTextLine takes one per line.
    const std::int32_t tabWidth = tabStopInUse();
    LineNode* last = nullptr;
    std::int32_t characters = 0;
    bool crlfSeen = false;
    // Only a terminal that draws characters can show a file by them, so
    // only there is the text looked through.
    bool validUtf8 = charactersDrawn;
    const bool crlfAlways = lineEndsAlwaysCrLf();
    for (std::int32_t lineNo = 1;; ++lineNo) {
        if (lineNo % BREAK_POLL_LINES == 0) pollBreak();
        const char* bytes = nullptr;
        std::size_t count = 0;
        bool ended = false;
        // No byte left: the file ends with a line feed (or is empty).
        if (!reader.nextLine(bytes, count, ended)) break;
        nothingRead = false;
        if (tooLong(bytes, count, tabWidth)) return fail(LINE_TOO_LONG_MESSAGE);
        const bool wanted = lineNo >= firstLine;
        if (wanted && lineNo > lastLine) {
            if (wholeFile) return fail(FILE_TOO_BIG_MESSAGE);
            break;
        }
        // A NUL would end the stored text early and leave it without its
        // newline; such a file is not text.
        if (reader.holdsNul(bytes, count)) return fail(EMPTY_FILE_MESSAGE);
        if (wanted) {
            // A final line without a line feed still counts: dropping it
            // would lose it on the next write. A carriage return before
            // the line end is the DOS half of CR LF.
            const std::size_t kept = count > 0 && bytes[count - 1] == '\r' ? count - 1 : count;
            LineNode* node = newLineNodeSized(kept + 1, " ");
            if (!node) return fail(FILE_TOO_BIG_MESSAGE);
            copyLineBytes(node->text, bytes, kept);
            node->text[kept] = '\n';
            node->prev = last;
            node->next = nullptr;
            if (last)
                last->next = node;
            else
                chainOut->chain = node;
            last = node;
            ++chainOut->lineCount;
            // The size the line takes in the file, its line end as it is
            // (as CR LF when every file is written so).
            characters += static_cast<std::int32_t>(crlfAlways ? kept + 2 : count + (ended ? 1 : 0));
            crlfSeen = crlfSeen || kept != count;
            validUtf8 = validUtf8 && reader.holdsValidUtf8(bytes, kept);
        }
        if (!ended) break;
    }

    if (chainOut->lineCount == 0) return fail(EMPTY_FILE_MESSAGE);
    guard.keepLines = true;
    if (totals) *totals = {last, characters, crlfSeen, validUtf8, false};
    return nullptr;
}

}  // namespace zu
