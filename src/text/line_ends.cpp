#include "text/line_ends.h"

#include "platform/files.h"

namespace zu {

LineEnds bufferLineEnds = LineEnds::crlf;
bool bufferFromEmptyFile = false;

namespace {

// ZUEOL as it was at start: read once, as the rescue of the text on a
// signal must not look into the environment.
LineEndChoice choice = LineEndChoice::ownEnds;

}  // namespace

void resetLineEnds() {
    bufferLineEnds = LineEnds::crlf;
    bufferFromEmptyFile = false;
    choice = lineEndChoice();
}

LineEnds newFileLineEnds() { return choice == LineEndChoice::newFilesLf ? LineEnds::lf : LineEnds::crlf; }

void takeFileLineEnds(bool crlfSeen) {
    bufferLineEnds = crlfSeen ? LineEnds::crlf : LineEnds::lf;
    bufferFromEmptyFile = false;
}

bool lineEndsAlwaysCrLf() { return choice == LineEndChoice::alwaysCrLf; }

bool writesCrLf() { return bufferLineEnds == LineEnds::crlf || choice == LineEndChoice::alwaysCrLf; }

std::int32_t fileSizeOf(LineNode* first, std::int16_t n) {
    std::int32_t size = countChars(first, n);
    if (size <= 0 || writesCrLf()) return size;
    return size - n;
}

bool bufferIsEmptyFile() {
    LineNode* first = headNode ? headNode->next : nullptr;
    return bufferFromEmptyFile && !modifiedFlag && lastLineNo == 0 && first && first->text &&
           first->text[0] == '\n' && first->text[1] == '\0';
}

}  // namespace zu
