// The window over the text: painting runs of lines, placeCursor (move within
// the window, scroll a little, or repaint around a far target), the ^L
// redraw and the rewriting of line numbers in place.
#include "screen/window.h"

#include "console/console.h"
#include "console/message_line.h"
#include "console/screen_scene.h"
#include "screen/saturate.h"
#include "text/marks.h"
#include "text/text_view.h"

namespace zu {

namespace {

bool suppressed() { return screenState == SCREEN_SUPPRESSED; }

// The screen row, within its line, of the character that covers column.
std::int16_t rowWithinLine(std::int16_t column, const char* text) {
    return static_cast<std::int16_t>(snapColumn(column, text) / screenWidth);
}

// Writes one line, margin first, from the console cursor (at column 0 of a
// row) and leaves the console at column 0 of the row after it. Returns the
// line's rows; cells receives its cells, margin included.
int writeLine(LineNode* node, std::int16_t lineNo, int& cells) {
    putLineNumber(lineNo);
    cells = paintLine(node->text, numberMargin) + numberMargin;
    // An image that ends exactly at the right edge has already moved on.
    if (cells % screenWidth != 0 || cells == 0) conNewline();
    int painted = (cells - 1) / screenWidth + 1;
    int rows = screenRowsOf(node->text);
    // A line cut at the end of the image buffer keeps all its rows (blank
    // below the cut), so the rows on screen agree with the cursor model.
    for (; painted < rows; ++painted) {
        conClearToEol();
        conNewline();
    }
    return rows;
}

// Rows from row to toRow each showing marker alone.
void markRows(char marker, int row, int toRow) {
    for (; row <= toRow; ++row) {
        conPutChar(marker);
        conClearToEol();
        conNewline();
    }
}

// Scrolls the window up by writing the lines from first to last (lineNo is
// first's number) below the old last row; output past the bottom row
// scrolls the screen.
void scrollInBelow(LineNode* first, std::int16_t lineNo, LineNode* last, std::int16_t fromRow) {
    if (suppressed() || !first) return;
    conGoto(0, fromRow);
    conClearToEndOfScreen();
    int cells = 0;
    for (LineNode* line = first;; line = line->next, ++lineNo) {
        writeLine(line, lineNo, cells);
        if (line == last || line->next == tailNode) break;
    }
    clearMessageLine();
}

// Scrolls the window down by rows and writes the lines from first to last
// (lineNo is first's number) from row 0.
void scrollInAbove(LineNode* first, std::int16_t lineNo, LineNode* last, int rows) {
    if (suppressed()) return;
    conGoto(0, 0);
    for (int i = 0; i < rows; ++i) conScrollDown(0);
    conGoto(0, 0);
    int cells = 0;
    for (LineNode* line = first;; line = line->next, ++lineNo) {
        writeLine(line, lineNo, cells);
        if (line == last || line->next == tailNode) break;
    }
    clearMessageLine();
}

// Paints the window with the target's cursor row in the middle of the
// window, or lower when the start of the text comes first.
void recentre(LineNode* node, std::int16_t targetRow) {
    int middle = screenLines / 2 - 1;
    // The row the target line starts on: the cursor in the middle, unless
    // the line would then run past the last text row (a long line on a
    // short screen); it then starts higher, so that it shows whole.
    int start = middle - targetRow;
    int lowest = lastTextRow + 1 - screenRowsOf(node->text);
    if (start > lowest) start = lowest;
    if (start < 0) start = 0;
    int row = start;
    LineNode* first = node;
    for (int taken = 0; taken < middle && first->prev && first->prev != headNode; ++taken) {
        int rows = screenRowsOf(first->prev->text);
        if (row - rows < 0) break;
        first = first->prev;
        row -= rows;
    }
    paintLines(first, 0, lastTextRow);
    cursorRow = saturateInt16(start - row + targetRow);
    setMark(CONTEXT_MARK, curLineNo, curCol);
}

}  // namespace

int paintLines(LineNode* node, std::int16_t fromRow, std::int16_t toRow) {
    if (suppressed()) return 0;
    conGoto(0, fromRow);
    if (toRow >= lastTextRow) conClearToEndOfScreen();
    // Line numbers are only worked out when they are shown: finding a
    // node's number walks the list.
    std::int16_t lineNo = numberMargin != 0 ? lineIndexOf(node) : -1;
    int row = fromRow;
    int cells = 0;
    while (row <= toRow && node && node != tailNode) {
        int rows = screenRowsOf(node->text);
        // A line that would run past the last text row is not cut but shown
        // as "@" rows. Every line is checked, not only those that start
        // close to the bottom, so that an uncommonly long line never runs
        // into the message line and scrolls the screen.
        if (row + rows - 1 > lastTextRow) {
            markRows('@', row, lastTextRow);
            return 1;
        }
        row += writeLine(node, lineNo, cells);
        node = node->next;
        if (lineNo >= 0) ++lineNo;
    }
    if (node == tailNode) markRows('~', row, toRow);
    if (toRow >= lastTextRow) clearMessageLine();
    return cells;
}

CursorPlaced placeCursor(LineNode* node, std::int16_t lineNo, std::int16_t col) {
    if (!node || !node->text || lineNo > lastLineNo || lineNo < 0) return CursorPlaced::notALine;
    const char* target = node->text;
    // Whatever a caller worked out in bytes, the cursor stands on the first
    // byte of a character.
    col = unitStartIndex(target, col);
    bool haveOld = curLine && curLine->text;
    std::int16_t oldWanted = wantedColumn;
    std::int16_t wanted = verticalMove ? oldWanted : displayColumn(target, col);
    std::int16_t targetRow = rowWithinLine(wanted, target);
    CursorPlaced result = CursorPlaced::repainted;
    int farthest = lastTextRow + scrollAmount;

    if (!haveOld) {
        recentre(node, targetRow);
    } else if (node == curLine) {
        // The new row comes from the snapped column, as the screen column
        // does below, so a wanted column past the end of the line (after $)
        // cannot put the cursor on a row the line does not have.
        cursorRow = saturateInt16(cursorRow + targetRow - rowWithinLine(oldWanted, curLine->text));
        result = CursorPlaced::moved;
    } else if (lineNo != curLineNo && (lineNo > curLineNo ? lineNo - curLineNo : curLineNo - lineNo) <= farthest) {
        // Up and down alike: the rows of the lines from the old line to the
        // target are counted off against the room the window has on that
        // side (below the old line's last row, above its first).
        const bool down = lineNo > curLineNo;
        const int d = down ? lineNo - curLineNo : curLineNo - lineNo;
        const LineNode* end = down ? tailNode : headNode;
        const int room = down ? lastTextRow - (cursorRow + rowsBelowCursor(curLine->text, oldWanted))
                              : cursorRow - rowWithinLine(oldWanted, curLine->text);
        int walked = 0;
        LineNode* line = curLine;
        LineNode* firstHidden = nullptr;  // the first line that does not fit
        int firstHiddenIndex = 0;
        int walkedBeforeHidden = 0;
        for (int i = 1; i <= d; ++i) {
            LineNode* next = down ? line->next : line->prev;
            if (!next || next == end) break;
            line = next;
            int rows = screenRowsOf(line->text);
            if (!firstHidden && walked + rows > room) {
                firstHidden = line;
                firstHiddenIndex = i;
                walkedBeforeHidden = walked;
            }
            walked += rows;
        }
        // Rows the target reaches past the window's edge: none, and the
        // cursor moves within the window; up to a scroll's amount, and as
        // many scroll in; more, and the window is painted around it.
        const int beyond = walked - room;
        if (beyond <= 0 || beyond <= scrollAmount) {
            result = beyond <= 0 ? CursorPlaced::moved : CursorPlaced::scrolled;
            if (result == CursorPlaced::scrolled && down)
                scrollInBelow(firstHidden, static_cast<std::int16_t>(curLineNo + firstHiddenIndex), node,
                              saturateInt16(lastTextRow - room + walkedBeforeHidden + 1));
            else if (result == CursorPlaced::scrolled)
                scrollInAbove(node, lineNo, firstHidden, beyond);
            // Rows left between the target line and the window's edge.
            const int gap = beyond <= 0 ? -beyond : 0;
            cursorRow = saturateInt16(down ? lastTextRow - gap - rowsBelowCursor(target, wanted) : gap + targetRow);
        } else {
            recentre(node, targetRow);
        }
    } else {
        recentre(node, targetRow);
    }

    wantedColumn = wanted;
    cursorScreenCol = static_cast<std::int16_t>(snapColumn(wanted, target) % screenWidth);
    returnToTextCursor();
    curLine = node;
    curLineNo = lineNo;
    curCol = col;
    return result;
}

void redrawWindow() {
    if (screenState != SCREEN_NORMAL || !curLine || !curLine->text) return;
    conSetAttribute(MSG_NORMAL);
    // The cursor line keeps the row it starts on, found by the wanted
    // column the cursor had. The line may have changed since (a shift, a
    // substitute): the cursor's column can now lie on another of its rows,
    // and a line that now runs past the last text row moves up so that it
    // shows whole.
    int lineStart = cursorRow - rowWithinLine(wantedColumn, curLine->text);
    wantedColumn = displayColumn(curLine->text, curCol);
    const int lineRows = screenRowsOf(curLine->text);
    if (lineStart + lineRows - 1 > lastTextRow) lineStart = lastTextRow + 1 - lineRows;
    if (lineStart < 0) lineStart = 0;
    cursorRow = saturateInt16(lineStart + rowWithinLine(wantedColumn, curLine->text));
    WindowEdge top = windowTop(1);
    paintLines(top.node, 0, lastTextRow);
    cursorRow = static_cast<std::int16_t>(cursorRow - top.rows);
    syncScreenCursor();
}

void repaintFromCursorLine() {
    // The line's first row is found from the snapped column: the wanted
    // column may lie past the end of the line.
    paintLines(curLine, static_cast<std::int16_t>(cursorRow - rowWithinLine(wantedColumn, curLine->text)),
               lastTextRow);
}

Outcome setScreenLines(std::int16_t lines) {
    if (setConsoleLines(lines) == Outcome::failed) return Outcome::failed;
    // On a smaller screen the cursor line may lie below the new last text
    // row; it is brought up to the bottom so the redraw keeps it in view.
    if (curLine && curLine->text) {
        std::int16_t lowest = static_cast<std::int16_t>(lastTextRow - rowsBelowCursor(curLine->text, wantedColumn));
        if (cursorRow > lowest) cursorRow = lowest < 0 ? 0 : lowest;
    }
    redrawWindow();
    return Outcome::done;
}

void waitForReturn(int n) {
    long sizeChangesBefore = screenSizeChanges();
    waitForReturnPrompt(n);
    // The wait kept what it showed through a change of the terminal's
    // size; the window under it is painted again at the new size even where
    // the caller would have left it as it was.
    if ((n != 1 && n != -1) || screenSizeChanges() != sizeChangesBefore) redrawWindow();
}

void paintWindowScene(void*) {
    if (!curLine || !curLine->text) return;
    MessageLineCells message = conKeepMessageLine();
    redrawWindow();
    conRestoreMessageLine(message);
    returnToTextCursor();
}

void syncScreenCursor() {
    cursorScreenCol = static_cast<std::int16_t>(wantedColumn % screenWidth);
    returnToTextCursor();
}

void renumberRows(std::int16_t row, std::int16_t lineNo, LineNode* node, LineNode* next, std::int16_t maxLineNo) {
    if (suppressed() || maxLineNo < lineNo) return;
    conGoto(0, row);
    putLineNumber(lineNo);
    int firstRow = row + screenRowsOf(node->text);
    int number = lineNo + 1;
    for (LineNode* line = next; line && line != tailNode && firstRow <= lastTextRow && number <= maxLineNo;
         line = line->next, ++number) {
        conGoto(0, static_cast<std::int16_t>(firstRow));
        putLineNumber(static_cast<std::int16_t>(number));
        firstRow += screenRowsOf(line->text);
    }
    returnToTextCursor();
}

}  // namespace zu
