// deleteRange: the one primitive that takes text out of the buffer. Whole
// lines are unlinked as they are; characters on one line are cut out of
// its text in place; characters across lines leave a new joined line
// behind, and the lines taken out are trimmed to the part that was removed.
#include <cstring>

#include "edit/delete.h"
#include "edit/pattern_delete.h"
#include "edit/register_copies.h"
#include "edit/registers.h"
#include "motion/line_motions.h"
#include "text/line_list.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"

namespace zu {

namespace {

// A node whose text is the first length bytes of text followed by tail.
LineNode* newNode(const char* text, std::size_t length, const char* tail = "") {
    std::size_t tailLength = std::strlen(tail);
    LineNode* node = newLineNode(nullptr);
    auto* buffer = static_cast<char*>(guardedAlloc(length + tailLength + 1, nullptr));
    std::memcpy(buffer, text, length);
    std::memcpy(buffer + length, tail, tailLength + 1);
    node->text = buffer;
    return node;
}

// Stores a removed chain in the unnamed register (and the selected one)
// unless the caller keeps it.
Outcome handOver(LineNode* first, std::int16_t n, TextShape kind) {
    if (!saveToRegister) return Outcome::done;
    setRegister(unnamedRegister, first, n, RegisterState::owned, kind);
    return storeToSelected();
}

Outcome deleteWithinLine(LineNode* node, std::int16_t firstCol, std::int16_t lastCol) {
    int chars = textLengthOf(node->text);
    if (chars == 0) return Outcome::failed;
    int count = (lastCol > firstCol ? lastCol - firstCol : firstCol - lastCol) + 1;
    // The newline is never part of a range within one line: a range that
    // reaches it (a target past the end of the line) stops before it.
    if (firstCol >= chars) return Outcome::failed;
    if (firstCol + count > chars) count = chars - firstCol;
    if (saveToRegister) {
        LineNode* piece = newNode(node->text + firstCol, static_cast<std::size_t>(count));
        setRegister(unnamedRegister, piece, 1, RegisterState::owned, TextShape::characters);
        // When the copy into the selected register fails the characters
        // stay where they are.
        if (storeToSelected() == Outcome::failed) return Outcome::failed;
    }
    deleteCharsAt(static_cast<std::int16_t>(count), node->text, firstCol);
    return Outcome::done;
}

Outcome deleteAcrossLines(LineNode* first, LineNode* last, std::int16_t n, std::int16_t firstCol,
                      std::int16_t lastCol) {
    LineNode* before = first->prev;
    unlinkLines(first, n);
    int firstChars = textLengthOf(first->text);
    int keep = firstCol < firstChars ? firstCol : firstChars;
    int lastChars = textLengthOf(last->text);
    // What follows the range on its last line, newline included; a range
    // that reaches the end of that line leaves the newline alone.
    const char* rest = lastCol + 1 < lastChars ? last->text + lastCol + 1 : "\n";
    // The kept start of the first line and the rest of the last one.
    LineNode* joined = newNode(first->text, static_cast<std::size_t>(keep), rest);
    linkChainAfter(joined, 1, before);
    lastLineNo = static_cast<std::int16_t>(lastLineNo + 1 - n);
    curLine = joined;
    // The removed chain keeps only the removed text: the first line from
    // firstCol on, the last one through lastCol (its newline only when the
    // range took it in).
    std::memmove(first->text, first->text + keep, std::strlen(first->text + keep) + 1);
    int lastLength = static_cast<int>(std::strlen(last->text));
    int lastKeep = lastCol + 1 < lastLength ? lastCol + 1 : lastLength;
    if (lastKeep < 0) lastKeep = 0;
    last->text[lastKeep] = '\0';
    return handOver(first, n, TextShape::characters);
}

}  // namespace

Outcome deleteRange(std::int16_t firstLine, std::int16_t firstCol, std::int16_t lastLine, std::int16_t lastCol,
                const char* pattern) {
    if (firstLine < 0 || lastLine < firstLine || lastLine > lastLineNo) return Outcome::failed;
    auto n = static_cast<std::int16_t>(lastLine - firstLine + 1);
    LineNode* first = nodeAtLine(firstLine);
    LineNode* last = nodeAtLine(lastLine);
    if (!first || !last) return Outcome::failed;
    // Whole lines: a first column of -1 with a last column past the line.
    // Any column above LAST_REAL_COLUMN counts as past it, so a line
    // longer than that (made by joining two long lines) still goes whole.
    bool wholeLines = firstCol < 0 && (pastAnyLine(lastCol) ||
                                       static_cast<int>(std::strlen(last->text)) < lastCol);
    if (wholeLines) {
        if (pattern && *pattern) return deleteMatchingLines(firstLine, lastLine, pattern);
        unlinkLines(first, n);
        lastLineNo = static_cast<std::int16_t>(lastLineNo - n);
        return handOver(first, n, TextShape::lines);
    }
    if (firstCol < 0) return Outcome::failed;
    if (n == 1) return deleteWithinLine(first, firstCol, lastCol);
    return deleteAcrossLines(first, last, n, firstCol, lastCol);
}

}  // namespace zu
