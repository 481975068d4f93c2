// Reading a file in below the cursor line: the r command, and the load of
// editFile, which reads the whole file into an emptied buffer.
#include <cstring>

#include "console/message_line.h"
#include "edit/registers.h"
#include "linecmd/command_handlers.h"
#include "linecmd/command_words.h"
#include "linecmd/file_commands.h"
#include "linecmd/file_list.h"
#include "motion/line_motions.h"
#include "platform/files.h"
#include "screen/window.h"
#include "text/file_reader.h"
#include "text/line_ends.h"
#include "text/text_view.h"
#include "text/line_list.h"
#include "text/marks.h"
#include "text/text_helpers.h"

namespace zu {

namespace {

bool digitsOnly(const char* word) {
    if (!*word) return false;
    for (; *word; ++word)
        if (*word < '0' || *word > '9') return false;
    return true;
}

// The leading digits of a word, saturating so that a long number stays
// out of every accepted range.
std::int32_t leadingNumber(const char* word) {
    std::int32_t n = 0;
    for (; *word >= '0' && *word <= '9'; ++word) n = n * 10 + (*word - '0') > 99999 ? 99999 : n * 10 + (*word - '0');
    return n;
}

}  // namespace

Outcome readIntoBuffer(const char* name, std::int16_t firstLine, std::int16_t lastLine) {
    bool lonePipe = false;
    std::FILE* file = openForReading(name, &lonePipe);
    if (!file) {
        if (lonePipe) showMessage(pipeWithoutWriter(name));
        return Outcome::failed;
    }
    return outcomeOf(readOpenFileIntoBuffer(file, name, firstLine, lastLine) != FileRead::failed);
}

FileRead readOpenFileIntoBuffer(std::FILE* file, const char* name, std::int16_t firstLine, std::int16_t lastLine,
                                bool loading) {
    inputFile = file;
    modifiedFlag = true;
    LineChain chain{nullptr, 0};
    ReadTotals read{};
    if (const char* failure = readFileLines(&chain, name, firstLine, lastLine, false, releaseUnnamedLines, &read)) {
        if (loading && read.nothingRead) return FileRead::nothingRead;
        showMessage(failure);
        return FileRead::failed;
    }
    if (loading) {
        takeFileLineEnds(read.crlfSeen);
        takeFileView(read.validUtf8);
    }
    // Line numbers are 16-bit: no read takes the buffer past what they can
    // number.
    if (!roomForLines(chain.lineCount)) {
        freeLines(chain.chain, chain.lineCount);
        return FileRead::failed;
    }
    std::int16_t count = chain.lineCount;
    linkRunAfter(chain.chain, read.last, curLine);
    shiftMarksBelow(curLineNo, count);
    // The register refers to the lines read, so that undo can take them out.
    if (saveToRegister) setRegister(unnamedRegister, chain.chain, count, RegisterState::inBuffer, TextShape::lines);
    lastLineNo = static_cast<std::int16_t>(lastLineNo + count);
    repaintFromCursorLine();
    moveDown(1);
    setUndo(curLineNo, -1, static_cast<std::int16_t>(curLineNo + count - 1), WHOLE_LINE, -1, -1);
    char summary[JOIN_BUFFER_SIZE];
    joinPieces(summary, "\"", name, "\" ", formatNumber(count), " lines, ",
               formatLong(read.characters));
    std::strncat(summary, " characters", sizeof summary - std::strlen(summary) - 1);
    showMessage(summary);
    return FileRead::done;
}

const char* loadEmptyFile(const char* name, bool exists) {
    bufferLineEnds = newFileLineEnds();
    bufferView = newFileView();
    bufferFromEmptyFile = true;
    return exists ? joinPieces(nullptr, "\"", name, "\" 0 lines, 0 characters")
                  : joinPieces(nullptr, "\"", name, "\" [New file]");
}

// r [first last] [name]: the words are separated by blanks or commas; the
// line numbers are 1-based, "$" for the last line a file may give.
Outcome readCommand() {
    const char* word = nextCommandWord(" ,");
    std::int16_t first = 1;
    std::int16_t last = 0;
    if (digitsOnly(word)) {
        std::int32_t from = leadingNumber(word);
        const char* lastWord = nextCommandWord(" ,");
        std::int32_t to = std::strcmp(lastWord, "$") == 0 ? MAX_READ_LINES : leadingNumber(lastWord);
        if (to < from || from < 1 || to > MAX_READ_LINES) return Outcome::failed;
        first = static_cast<std::int16_t>(from);
        last = static_cast<std::int16_t>(to);
        word = nextCommandWord(" ,");
    }
    char name[FILE_NAME_SIZE];
    if (word[0] == '\0') {
        std::strcpy(name, currentFileName);
    } else if (!expandWildcard(word, name, WildcardMatch::first)) {
        showMessage(joinPieces(nullptr, CODE_HIGHLIGHT "File \"", word, "\" not found", CODE_NORMAL));
        return Outcome::failed;
    }
    return readIntoBuffer(name, first, last);
}

}  // namespace zu
