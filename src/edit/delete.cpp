// deleteText, the d operator: a count and a motion become a range, which
// deleteRange takes out; then the marks, the window and the undo record
// are brought in step.
#include "edit/delete.h"

#include <cstring>

#include "edit/edit_commands.h"
#include "edit/edit_screen.h"
#include "edit/registers.h"
#include "linecmd/search.h"
#include "motion/char_find.h"
#include "motion/line_motions.h"
#include "motion/marks.h"
#include "motion/word_motions.h"
#include "screen/console.h"
#include "screen/message_line.h"
#include "screen/window.h"
#include "shell/dispatcher.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"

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
    auto* node = static_cast<LineNode*>(guardedAlloc(sizeof(LineNode), nullptr));
    setNode("\n", node, nullptr, nullptr, static_cast<char*>(guardedAlloc(2, nullptr)));
    linkChainAfter(node, 1, headNode);
    curLine = node;
    lastLineNo = 0;
    curLineNo = 0;
    setCursorInLine(0, 0);
    redrawWindow();
    showMessage("\x02No lines in buffer\x01");
}

int deleteWholeLines(std::int16_t count) {
    int first = curLineNo;
    int last = first + count - 1;
    LineNode* after = walkNodes(curLine, count);
    if (last > lastLineNo || !after) return -1;
    std::int16_t restoreLine = 0;
    std::int16_t restoreCol = 0;
    rangeRestorePosition(curLineNo, static_cast<std::int16_t>(last), restoreLine, restoreCol);
    placeCursor(curLine, curLineNo, 0);
    std::int16_t top = cursorLineTopRow();
    bool counted = count >= COUNT_MESSAGE_LINES && screenState == SCREEN_NORMAL;
    // Fails only when the copy into a selected register failed; the lines
    // have gone all the same and the rest is carried out.
    int result = deleteRange(curLineNo, -1, static_cast<std::int16_t>(last), WHOLE_LINE, "");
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
        showMessage(joinPieces(nullptr, 4, "\x02", formatNumber(count), " lines deleted", "\x01"));
    if (result == 0) setUndo(-1, -1, -1, -1, restoreLine, restoreCol);
    return result;
}

int deleteCharacters(std::int16_t count) {
    const char* text = curLine->text;
    if (lineEmpty(text)) return -1;
    int lastIndex = lastIndexOf(text);
    int last = count + curCol - 1;
    if (last > lastIndex) last = lastIndex;
    // x on the last character steps back onto the new last one; undo puts
    // the character back after it, where it was.
    bool endFlag = last == lastIndex && curCol > 0;
    std::int16_t line = curLineNo;
    std::int16_t top = cursorLineTopRow();
    std::int16_t oldRows = screenRowsOf(text);
    if (deleteRange(curLineNo, curCol, curLineNo, static_cast<std::int16_t>(last), "") == -1) return -1;
    std::int16_t newLast = lastIndexOf(curLine->text);
    std::int16_t col = curCol < newLast ? curCol : newLast;
    if (screenRowsOf(curLine->text) == oldRows) paintCursorLine(top);
    else paintLines(curLine, top, lastTextRow);
    setCursorInLine(top, col);
    setUndo(-1, -1, -1, -1, line, static_cast<std::int16_t>(col + (endFlag ? 1 : 0)));
    return 0;
}

// dw on the last word of a line deletes to the end of that word, never the
// line break: w becomes e (and W becomes E) when no word start follows.
int deleteWords(std::int16_t count, char cmd) {
    const char* text = curLine->text;
    if (wordTarget(text, curCol, cmd, count) == -1) {
        if (cmd == 'w') cmd = 'e';
        else if (cmd == 'W') cmd = 'E';
    }
    if (curCol == lastIndexOf(text)) return deleteText(1, "l", "");
    std::int16_t target = wordTarget(text, curCol, cmd, count);
    if (target == -1) return -1;
    int n = target - curCol + (cmd == 'e' || cmd == 'E' ? 1 : 0);
    return deleteText(static_cast<std::int16_t>(n), "l", "");
}

// Targets from a mark, a search, a sentence or a paragraph.
int deleteToTarget(std::int16_t count, const char* motion) {
    std::int16_t startLine = 0;
    std::int16_t startCol = 0;
    std::int16_t endLine = 0;
    std::int16_t endCol = 0;
    if (operatorTarget(motion, count, startLine, startCol, endLine, endCol) == -1) return -1;
    if (gotoLine(startLine) == -1) return -1;
    if (motion[0] == '\'') return deleteText(static_cast<std::int16_t>(endLine - startLine + 1), "d", "");
    // A paragraph from its first column goes as whole lines, up to and not
    // including the line that ends it.
    if (motion[0] == '}' && startCol <= 0) return deleteText(static_cast<std::int16_t>(endLine - startLine), "d", "");
    if (startCol > 0) moveRight(startCol);
    bool oneLine = startLine == endLine;
    std::int16_t top = cursorLineTopRow();
    std::int16_t oldRows = screenRowsOf(curLine->text);
    int result = deleteRange(startLine, startCol, endLine, endCol, "");
    // Within one line a failure has removed nothing; across lines it only
    // means the copy into a selected register failed after the lines went.
    if (result == -1 && oneLine) return -1;
    dropMarksInLines(startLine, static_cast<std::int16_t>(endLine - startLine));
    shiftMarksBelow(startLine, static_cast<std::int16_t>(startLine - endLine));
    if (oneLine && screenRowsOf(curLine->text) == oldRows) paintCursorLine(top);
    else paintLines(curLine, top, lastTextRow);
    std::int16_t last = lastIndexOf(curLine->text);
    setCursorInLine(top, curCol < last ? curCol : last);
    if (result == 0) setUndo(-1, -1, -1, -1, startLine, startCol);
    return result;
}

// f, t, F and T: from the found character through the cursor character,
// both included.
}  // namespace

int deleteText(std::int16_t count, const char* motion, const char* pattern) {
    if (count <= 0) return 0;
    modifiedFlag = 'y';
    char m = motion[0];
    if (m == 'd' && pattern && *pattern)
        return deleteRange(curLineNo, -1, static_cast<std::int16_t>(curLineNo + count - 1), WHOLE_LINE, pattern);
    switch (m) {
    case 'd':
        return deleteWholeLines(count);
    case 'l':
        return deleteCharacters(count);
    case 'w':
    case 'e':
    case 'W':
    case 'E':
        return deleteWords(count, m);
    case '\'':
    case '`':
    case '/':
    case '?':
    case '(':
    case ')':
    case '}':
        return deleteToTarget(count, motion);
    case 'f':
    case 't':
    case 'F':
    case 'T':
        return operateToFoundChar(count, motion, "dl");
    case 'G':
        return deleteText(static_cast<std::int16_t>(lastLineNo - curLineNo + 1), "d", "");
    case '$':
        return dispatchCommand("D");
    case '0': {
        std::int16_t old = curCol;
        moveToColumnZero();
        return deleteText(static_cast<std::int16_t>(old + 1), "l", "");
    }
    default:
        if ((m >= '1' && m <= '9') || (m != '\0' && std::strchr("jkhbB", m))) return applyCountedMotion(motion, 'd');
        return -1;
    }
}

}  // namespace zu
