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

    char line[READ_LINE_BUFFER_SIZE];
    LineNode* last = nullptr;
    for (std::int32_t lineNo = 1;; ++lineNo) {
        if (lineNo % BREAK_POLL_LINES == 0) pollBreak();
        std::int16_t length = 0;
        int result = readTextLine(inputFile, line, length);
        // A final line without a line feed still counts: dropping it would
        // lose it on the next write.
        if (result == 1 && length == 0) break;
        if (result == 2) return fail(LINE_TOO_LONG_MESSAGE);
        const bool wanted = lineNo >= firstLine;
        if (wanted && lineNo > lastLine) {
            if (wholeFile) return fail(FILE_TOO_BIG_MESSAGE);
            break;
        }
        // A NUL would end the stored text early and leave it without its
        // newline; such a file is not text.
        if (std::memchr(line, '\0', length)) return fail(EMPTY_FILE_MESSAGE);
        if (wanted) {
            // line holds no NUL before its end (checked above).
            LineNode* node = newLineNode(line, " ");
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
        if (result == 1) break;
    }

    if (chainOut->lineCount == 0) return fail(EMPTY_FILE_MESSAGE);
    guard.keepLines = true;
    return nullptr;
}

}  // namespace zu
