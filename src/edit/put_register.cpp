// putRegister: a register's text into the buffer. Whole lines go in before
// or after a line; characters go in at a column, and text of several lines
// splits the line it goes into. A register that refers to buffer lines
// (state inBuffer) is always put as a fresh copy.
#include <cstring>

#include "console/console.h"
#include "console/message_line.h"
#include "edit/edit_columns.h"
#include "edit/edit_screen.h"
#include "edit/registers.h"
#include "edit/yank_put.h"
#include "motion/line_motions.h"
#include "screen/window.h"
#include "text/marks.h"
#include "text/memory_guard.h"
#include "text/text_view.h"

namespace zu {

namespace {

char* joinedText(const char* left, std::size_t leftLength, const char* right) {
    std::size_t rightLength = std::strlen(right);
    auto* text = static_cast<char*>(guardedAlloc(leftLength + rightLength + 1, nullptr));
    std::memcpy(text, left, leftLength);
    std::memcpy(text + leftLength, right, rightLength + 1);
    return text;
}

bool endsWithNewline(const char* text) {
    std::size_t length = std::strlen(text);
    return length > 0 && text[length - 1] == '\n';
}

LineNode* lastNodeOf(LineNode* first, std::int16_t count) {
    LineNode* node = first;
    for (std::int16_t i = 1; i < count && node->next; ++i) node = node->next;
    return node;
}

// One line of characters into the cursor line.
Outcome putIntoLine(const char* text, std::int16_t line, std::int16_t col, std::int16_t top, bool restoring) {
    if (!restoring && lineSpan(curLine->text) + lineSpan(text) >= MAX_PUT_CELLS) return Outcome::failed;
    modifiedFlag = true;
    std::int16_t oldRows = screenRowsOf(curLine->text);
    char* old = curLine->text;
    char* head = joinedText(old, static_cast<std::size_t>(col), text);
    curLine->text = joinedText(head, std::strlen(head), old + col);
    guardedFree(head);
    guardedFree(old);
    auto length = static_cast<std::int16_t>(std::strlen(text));
    setUndo(line, col, line, static_cast<std::int16_t>(col + length - 1), -1, -1);
    std::int16_t last = lastIndexOf(curLine->text);
    showChangedCursorLine(top, oldRows, col < last ? col : last);
    return Outcome::done;
}

// The display length of left's first leftLength characters followed by
// right, as one line.
int joinedCells(const char* left, std::size_t leftLength, const char* right) {
    char* text = joinedText(left, leftLength, right);
    int cells = lineSpan(text);
    guardedFree(text);
    return cells;
}

// Text of several lines (or one that ends with a line break) splits the
// cursor line at col: the left part joins the first put line, the right
// part the last one, or stays a line of its own after text that ended
// with a line break.
Outcome putSplittingLine(Register* reg, std::int16_t line, std::int16_t col, std::int16_t top, bool restoring) {
    std::int16_t count = reg->lineCount;
    const char* right = curLine->text + col;
    const char* lastPut = lastNodeOf(reg->chain, count)->text;
    bool endsWithBreak = endsWithNewline(lastPut);
    bool rightOwnLine = endsWithBreak && std::strcmp(right, "\n") != 0;
    // The two joined lines are held to the limit of a put into a line: a
    // line past it would have columns that name no place in a line.
    if (!restoring && (joinedCells(curLine->text, static_cast<std::size_t>(col), reg->chain->text) >= MAX_PUT_CELLS ||
                       (!endsWithBreak && joinedCells(lastPut, std::strlen(lastPut), right) >= MAX_PUT_CELLS)))
        return Outcome::failed;
    if (!roomForLines(count - 1 + (rightOwnLine ? 1 : 0))) return Outcome::failed;
    LineNode* copy = copyChain(reg->chain, count, 0, WHOLE_LINE);
    if (!copy) {
        heapWaitNotice();
        return Outcome::failed;
    }
    modifiedFlag = true;
    char* firstText = copy->text;
    copy->text = joinedText(curLine->text, static_cast<std::size_t>(col), firstText);
    guardedFree(firstText);
    LineNode* last = lastNodeOf(copy, count);
    std::int16_t total = count;
    auto cursorLine = static_cast<std::int16_t>(line + count - 1);
    std::int16_t cursorCol = 0;
    std::int16_t endLine = cursorLine;
    std::int16_t endCol = 0;
    if (endsWithBreak) {
        cursorCol = lastIndexOf(last->text);
        if (rightOwnLine) {
            LineNode* node = newLineNode(nullptr);
            node->text = joinedText(right, std::strlen(right), "");
            node->prev = last;
            last->next = node;
            last = node;
            ++total;
            endLine = static_cast<std::int16_t>(line + count);
            endCol = -1;
        } else {
            endCol = WHOLE_LINE;
        }
    } else {
        // A last text that is empty ends the region with the line break
        // before it (column -1).
        auto lastLength = static_cast<std::int16_t>(std::strlen(last->text));
        endCol = static_cast<std::int16_t>(lastLength - 1);
        cursorCol = lastLength > 0 ? endCol : std::int16_t{0};
        char* lastText = last->text;
        last->text = joinedText(lastText, static_cast<std::size_t>(lastLength), right);
        guardedFree(lastText);
    }
    last->next = nullptr;
    setUndo(line, col, endLine, endCol, -1, -1);
    LineNode* old = curLine;
    LineNode* before = old->prev;
    unlinkLines(old, 1);
    linkChainAfter(copy, total, before);
    retireNode(old);
    lastLineNo = static_cast<std::int16_t>(lastLineNo + total - 1);
    shiftMarksBelow(line, static_cast<std::int16_t>(total - 1));
    showLinesFrom(copy, line, top);
    placeCursor(walkNodes(copy, static_cast<std::int16_t>(cursorLine - line)), cursorLine, cursorCol);
    return Outcome::done;
}

Outcome putLines(Register* reg, std::int16_t line, bool after, std::int16_t top) {
    std::int16_t count = reg->lineCount;
    if (!roomForLines(count)) return Outcome::failed;
    LineNode* chain = reg->chain;
    bool copied = reg->state == RegisterState::inBuffer;
    if (copied) {
        chain = copyChain(reg->chain, count, 0, WHOLE_LINE);
        if (!chain) {
            heapWaitNotice();
            return Outcome::failed;
        }
    }
    modifiedFlag = true;
    LineNode* anchor = curLine;
    linkChainAfter(chain, count, after ? anchor : anchor->prev);
    // The lines are the buffer's now; the register only refers to them.
    if (!copied) reg->state = RegisterState::inBuffer;
    auto first = static_cast<std::int16_t>(after ? line + 1 : line);
    setUndo(first, -1, static_cast<std::int16_t>(first + count - 1), WHOLE_LINE, -1, -1);
    lastLineNo = static_cast<std::int16_t>(lastLineNo + count);
    // Marks on the cursor line move with it when the lines go in above it.
    shiftMarksBelow(static_cast<std::int16_t>(after ? line : line - 1), count);
    if (after) {
        showLinesFrom(anchor, line, top);
        placeCursor(chain, first, 0);
    } else {
        showLinesFrom(chain, line, top);
    }
    return Outcome::done;
}

Outcome putText(Register* reg, std::int16_t line, std::int16_t col, bool restoring) {
    if (!reg || !reg->chain || reg->lineCount < 1 || line < 0) return Outcome::failed;
    if (gotoLine(line) == CursorPlaced::notALine) return Outcome::failed;
    std::int16_t top = cursorLineTopRow();
    auto length = static_cast<std::int16_t>(std::strlen(curLine->text));
    if (col < 0) return putLines(reg, line, false, top);
    if (col > length) return putLines(reg, line, true, top);
    // Characters never go in after the line's newline.
    if (col > length - 1) col = static_cast<std::int16_t>(length - 1);
    if (reg->lineCount == 1 && !endsWithNewline(reg->chain->text))
        return putIntoLine(reg->chain->text, line, col, top, restoring);
    return putSplittingLine(reg, line, col, top, restoring);
}

}  // namespace

Outcome putRegister(Register* reg, std::int16_t line, std::int16_t col) { return putText(reg, line, col, false); }

Outcome putRegisterForUndo(Register* reg, std::int16_t line, std::int16_t col) { return putText(reg, line, col, true); }

}  // namespace zu
