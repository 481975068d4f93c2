// Line and column motions.
#include "motion/line_motions.h"

#include <cstring>

#include "base/scope_guard.h"
#include "screen/window.h"
#include "text/text_view.h"

namespace zu {

Outcome moveLeft(std::int16_t n) {
    if (curCol < n) return Outcome::failed;
    return outcomeOf(placeCursor(curLine, curLineNo, static_cast<std::int16_t>(curCol - n)));
}

// Also used with a negative n to move left (F and T); a target before the
// line is refused like one past its end.
Outcome moveRight(std::int16_t n) {
    int target = curCol + n;
    int length = static_cast<int>(std::strlen(curLine->text));
    // An empty line has no character to move to, so even n = 0 fails there.
    if (target > length - 2 || target < 0) return Outcome::failed;
    return outcomeOf(placeCursor(curLine, curLineNo, static_cast<std::int16_t>(target)));
}

Outcome moveLeftCharacters(std::int16_t n) {
    if (!byCharacters()) return moveLeft(n);
    std::int16_t target = unitsFrom(curLine->text, curCol, -n);
    if (target < 0) return Outcome::failed;
    return outcomeOf(placeCursor(curLine, curLineNo, target));
}

// The count is stepped off one character at a time, so a count larger
// than the line fails after at most a line's worth of steps.
Outcome moveRightCharacters(std::int16_t n) {
    if (!byCharacters()) return moveRight(n);
    const char* text = curLine->text;
    std::int16_t target = unitsFrom(text, curCol, n);
    // The end of the line is a place to stop for unitsFrom, not a character.
    if (target < 0 || text[target] == '\n' || text[target] == '\0') return Outcome::failed;
    return outcomeOf(placeCursor(curLine, curLineNo, target));
}

Outcome moveToColumnZero() {
    placeCursor(curLine, curLineNo, 0);
    return Outcome::done;
}

Outcome moveToLineEnd() {
    placeCursor(curLine, curLineNo, lastIndexOf(curLine->text));
    wantedColumn = END_OF_LINE_COLUMN;
    return Outcome::done;
}

namespace {

Outcome moveVertically(LineNode* target, std::int16_t lineNo) {
    if (!target || !target->text) return Outcome::failed;  // ran onto a sentinel or off the list
    std::int16_t col = indexAtColumn(target->text, wantedColumn);
    // verticalMove is on exactly for this one placeCursor call, so that it
    // keeps wantedColumn instead of taking the new column.
    ScopedValue vertical(verticalMove, true, false);
    placeCursor(target, lineNo, col);
    return Outcome::done;
}

}  // namespace

Outcome moveDown(std::int16_t n) {
    LineNode* target = walkNodes(curLine, n);
    if (target == tailNode) return Outcome::failed;
    return moveVertically(target, static_cast<std::int16_t>(curLineNo + n));
}

Outcome moveUp(std::int16_t n) {
    LineNode* target = walkNodes(curLine, static_cast<std::int16_t>(-n));
    if (target == headNode) return Outcome::failed;
    return moveVertically(target, static_cast<std::int16_t>(curLineNo - n));
}

CursorPlaced gotoLine(std::int16_t lineNo) {
    if (lineNo == -1) return placeCursor(tailNode->prev, lastLineNo, 0);
    if (lineNo < 0 || lineNo > lastLineNo) return CursorPlaced::notALine;
    LineNode* node = nodeAtLine(lineNo);
    if (!node) return CursorPlaced::notALine;
    return placeCursor(node, lineNo, 0);
}

// Walks from whichever known line is nearest: the first line, the cursor
// line or the last line. Ties go to the ends of the text.
LineNode* nodeAtLine(std::int16_t lineNo) {
    if (lastLineNo == -1 || lineNo < 0 || lineNo > lastLineNo || !headNode) return nullptr;
    LineNode* first = headNode->next;
    if (lineNo == 0) return first;
    LineNode* last = tailNode->prev;
    // Before a file is loaded there is no cursor line to start from.
    if (!curLine || !curLine->text) return walkNodes(first, lineNo);
    if (lineNo >= curLineNo) {
        if (lineNo - curLineNo < lastLineNo - lineNo)
            return walkNodes(curLine, static_cast<std::int16_t>(lineNo - curLineNo));
        return walkNodes(last, static_cast<std::int16_t>(lineNo - lastLineNo));
    }
    if (curLineNo - lineNo < lineNo) return walkNodes(curLine, static_cast<std::int16_t>(lineNo - curLineNo));
    return walkNodes(first, lineNo);
}

}  // namespace zu
