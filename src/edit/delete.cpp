// deleteText, the d operator: a count and a motion become a range, which
// deleteRange takes out; then the marks, the window and the undo record
// are brought in step.
#include "edit/delete.h"

#include <cstring>

#include "console/console.h"
#include "console/message_line.h"
#include "edit/edit_columns.h"
#include "edit/edit_screen.h"
#include "edit/join_shift_case.h"
#include "edit/operator_motion.h"
#include "edit/registers.h"
#include "motion/line_motions.h"
#include "screen/window.h"
#include "text/marks.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"
#include "text/text_view.h"

namespace zu {

namespace {

// From this many lines on, a delete says how many went.
constexpr std::int16_t COUNT_MESSAGE_LINES = 5;

bool lineEmpty(const char* text) { return text[0] == '\n'; }

// The last lines of the buffer went: the cursor goes to the new last line.
// When that line is not on the screen (the deleted lines began at the top
// of the window) the window moves back some way, so there is text above
// the cursor to see.
void cursorAfterDeletedEnd(std::int16_t top) {
    curLine = tailNode->prev;
    curLineNo = lastLineNo;
    paintLines(tailNode, top, lastTextRow);
    int lineTop = top - screenRowsOf(curLine->text);
    if (lineTop > 0) {
        setCursorInLine(static_cast<std::int16_t>(lineTop), 0);
        return;
    }
    int back = scrollAmount < bottomRow / 2 ? scrollAmount : bottomRow / 2;
    auto target = static_cast<std::int16_t>(curLineNo >= back ? curLineNo - back : 0);
    showLinesFrom(nodeAtLine(target), target, 0);
}

// The buffer is never left without a line.
void leaveOneEmptyLine() {
    LineNode* node = newLineNode("\n");
    linkChainAfter(node, 1, headNode);
    curLine = node;
    lastLineNo = 0;
    curLineNo = 0;
    setCursorInLine(0, 0);
    redrawWindow();
    showMessage(CODE_HIGHLIGHT "No lines in buffer" CODE_NORMAL);
}

Outcome deleteWholeLines(std::int16_t count) {
    int first = curLineNo;
    int last = first + count - 1;
    LineNode* after = walkNodes(curLine, count);
    if (last > lastLineNo || !after) return Outcome::failed;
    std::int16_t restoreLine = 0;
    std::int16_t restoreCol = 0;
    rangeRestorePosition(curLineNo, static_cast<std::int16_t>(last), restoreLine, restoreCol);
    placeCursor(curLine, curLineNo, 0);
    std::int16_t top = cursorLineTopRow();
    bool counted = count >= COUNT_MESSAGE_LINES && screenState == SCREEN_NORMAL;
    // Fails only when the copy into a selected register failed; the lines
    // have gone all the same and the rest is carried out.
    Outcome result = deleteRange(curLineNo, -1, static_cast<std::int16_t>(last), WHOLE_LINE, "");
    dropMarksInLines(static_cast<std::int16_t>(first), count);
    shiftMarksBelow(static_cast<std::int16_t>(first - 1), static_cast<std::int16_t>(-count));
    bool emptied = headNode->next == tailNode;
    if (emptied) {
        leaveOneEmptyLine();
    } else if (after == tailNode) {
        cursorAfterDeletedEnd(top);
    } else {
        showLinesFrom(after, static_cast<std::int16_t>(first), top);
    }
    // After the painting, which clears the message line; an emptied buffer
    // says so instead.
    if (counted && !emptied)
        showMessage(joinPieces(nullptr, CODE_HIGHLIGHT, formatNumber(count), " lines deleted", CODE_NORMAL));
    if (result == Outcome::done) setUndo(-1, -1, -1, -1, restoreLine, restoreCol);
    return result;
}

// The bytes of the cursor line from the cursor through lastCol, cut at
// the end of the line.
Outcome deleteCharacters(std::int16_t lastCol) {
    const char* text = curLine->text;
    if (lineEmpty(text)) return Outcome::failed;
    int lineEnd = lastByteOf(text);
    int last = lastCol > lineEnd ? lineEnd : lastCol;
    // x on the last character steps back onto the new last one; undo puts
    // the character back after it, where it was.
    bool endFlag = last == lineEnd && curCol > 0;
    std::int16_t line = curLineNo;
    std::int16_t top = cursorLineTopRow();
    std::int16_t oldRows = screenRowsOf(text);
    if (deleteRange(curLineNo, curCol, curLineNo, static_cast<std::int16_t>(last), "") == Outcome::failed)
        return Outcome::failed;
    std::int16_t newLast = lastIndexOf(curLine->text);
    std::int16_t col = curCol < newLast ? curCol : newLast;
    if (screenRowsOf(curLine->text) == oldRows) paintCursorLine(top);
    else paintLines(curLine, top, lastTextRow);
    setCursorInLine(top, col);
    setUndo(-1, -1, -1, -1, line, endFlag ? nextUnitIndex(curLine->text, col) : col);
    return Outcome::done;
}

// The lines from the cursor line; none is nothing to do, as for a count
// of 0.
Outcome deleteLinesHere(int count) {
    return count <= 0 ? Outcome::done : deleteWholeLines(static_cast<std::int16_t>(count));
}

// A delete across lines joins what is left of its first and last lines;
// the joined line is held to the limit J keeps a joined line to. Longer,
// its columns would reach those that name no place in a line, and the next
// copy of it (an undo copy, a yank) would lose its newline.
bool joinedLineTooLong(std::int16_t firstLine, std::int16_t firstCol, std::int16_t lastLine, std::int16_t lastCol) {
    const char* first = nodeAtLine(firstLine)->text;
    const char* last = nodeAtLine(lastLine)->text;
    const std::size_t headLength = std::strlen(first);
    const std::size_t head = firstCol < 0 ? 0 : static_cast<std::size_t>(firstCol) < headLength ? firstCol : headLength;
    const std::size_t lastLength = std::strlen(last);
    const char* tail = lastCol >= 0 && static_cast<std::size_t>(lastCol) + 1 < lastLength ? last + lastCol + 1 : "\n";
    // Measured as one text on the heap: in the character view a line of
    // fewer cells than the limit can take several times as many bytes.
    const std::size_t tailLength = std::strlen(tail);
    auto* joined = static_cast<char*>(guardedAlloc(head + tailLength + 1, " "));
    if (!joined) return true;
    std::memcpy(joined, first, head);
    std::memcpy(joined + head, tail, tailLength + 1);
    const bool tooLong = lineSpan(joined) >= JOIN_LIMIT_CELLS;
    guardedFree(joined);
    return tooLong;
}

// Targets from a mark, a search, a sentence or a paragraph: the cursor goes
// to the start of the region first.
Outcome deleteToTarget(const OperatorRange& range) {
    std::int16_t startLine = range.firstLine;
    std::int16_t startCol = range.firstCol;
    std::int16_t endLine = range.lastLine;
    std::int16_t endCol = range.lastCol;
    // A paragraph from its first column goes as whole lines, up to and not
    // including the line that ends it.
    const bool wholeLines = range.shape == TextShape::lines || (range.motion == '}' && startCol <= 0);
    bool oneLine = startLine == endLine;
    // The character at the far end is taken whole.
    if (byCharacters() && !wholeLines && endLine >= 0 && endLine <= lastLineNo)
        endCol = unitEndOf(nodeAtLine(endLine)->text, endCol);
    // Refused before anything moves.
    if (!wholeLines && !oneLine && startLine >= 0 && endLine <= lastLineNo &&
        joinedLineTooLong(startLine, startCol, endLine, endCol)) {
        showMessage(JOINED_TOO_LONG_MESSAGE);
        return Outcome::failed;
    }
    if (gotoLine(startLine) == CursorPlaced::notALine) return Outcome::failed;
    if (range.shape == TextShape::lines) return deleteLinesHere(endLine - startLine + 1);
    if (wholeLines) return deleteLinesHere(endLine - startLine);
    if (startCol > 0) moveRight(startCol);
    std::int16_t top = cursorLineTopRow();
    std::int16_t oldRows = screenRowsOf(curLine->text);
    Outcome result = deleteRange(startLine, startCol, endLine, endCol, "");
    // Within one line a failure has removed nothing; across lines it only
    // means the copy into a selected register failed after the lines went.
    if (result == Outcome::failed && oneLine) return Outcome::failed;
    // The start line stays, as the joined line, with its marks; the lines
    // after it up to the end line are gone, and so are theirs.
    dropMarksInLines(static_cast<std::int16_t>(startLine + 1), static_cast<std::int16_t>(endLine - startLine));
    shiftMarksBelow(startLine, static_cast<std::int16_t>(startLine - endLine));
    if (oneLine && screenRowsOf(curLine->text) == oldRows) paintCursorLine(top);
    else paintLines(curLine, top, lastTextRow);
    std::int16_t last = lastIndexOf(curLine->text);
    setCursorInLine(top, curCol < last ? curCol : last);
    if (result == Outcome::done) setUndo(-1, -1, -1, -1, startLine, startCol);
    return result;
}

}  // namespace

Outcome deleteText(std::int16_t count, const char* motion, const char* pattern) {
    if (count <= 0) return Outcome::done;
    modifiedFlag = true;
    if (motion[0] == 'd' && pattern && *pattern)
        return deleteRange(curLineNo, -1, static_cast<std::int16_t>(curLineNo + count - 1), WHOLE_LINE, pattern);
    if (isCountedMotion(motion)) return applyCountedMotion(motion, 'd');
    OperatorRange range{};
    if (motionRange(count, motion, 'd', range) == Outcome::failed) return Outcome::failed;
    return deleteOperatorRange(range);
}

Outcome deleteOperatorRange(const OperatorRange& range) {
    modifiedFlag = true;
    if (isTargetMotion(range.motion)) return deleteToTarget(range);
    // dd and dG: the lines from the cursor line, as many as the range has.
    if (range.shape == TextShape::lines) return deleteLinesHere(range.lastLine - range.firstLine + 1);
    // Characters of the cursor line, which the cursor stands on the first
    // of, through the whole of the last; a count past the line's end is
    // cut there.
    if (range.lastCol < range.firstCol) return Outcome::done;
    return deleteCharacters(unitEndOf(curLine->text, range.lastCol));
}

Outcome deleteCursorLineBytes(std::int16_t lastCol) {
    if (lastCol < curCol) return Outcome::done;
    modifiedFlag = true;
    return deleteCharacters(lastCol);
}

}  // namespace zu
