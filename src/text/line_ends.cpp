/*
 * Chooses between LF and CR LF from the start-up choice and the line ends recorded for the buffer;
 * a choice of always CR LF overrides the buffer's own. takeFileLineEnds also ends the empty-file
 * state that bufferIsEmptyFile tests.
 */
#include "text/line_ends.h"

#include "platform/files.h"

namespace zu {

namespace {

// ZUEOL as it was when the editor started (text_state.h).
const LineEndChoice& choice = textLayerState.lineEnds.choice;

}  // namespace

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
    // The count has two bytes for each line end where LF writes one: 30 counted over 3 lines makes
    // 27.
    return size - n;
}

bool bufferIsEmptyFile() {
    LineNode* first = headNode ? headNode->next : nullptr;
    return bufferFromEmptyFile && !modifiedFlag && lastLineNo == 0 && first && first->text &&
           first->text[0] == '\n' && first->text[1] == '\0';
}

}  // namespace zu
