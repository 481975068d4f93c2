// Scrolling and paging.
#include "motion/scrolling.h"

#include <algorithm>

#include "base/scope_guard.h"
#include "console/console.h"
#include "motion/line_motions.h"
#include "screen/window.h"
#include "shell/command_reentry.h"
#include "text/line_list.h"

namespace zu {

namespace {

const char REDRAW[] = "\x0c";

// scrollAmount is bent only for one step of ^D, ^U, ^E or ^Y (the guards
// named bent below); it goes back to the ^D/^U amount, scrollAmountSaved,
// however the step ends.

Outcome outcomeOf(CommandResult dispatched) {
    return dispatched == CommandResult::failed ? Outcome::failed : Outcome::done;
}

}  // namespace

Outcome zPlacement(std::int16_t lineNo, char argument) {
    moveToColumnZero();
    bool top = argument == '\r' || argument == '+';
    if (!top && argument != '.' && argument != '-') return Outcome::failed;
    if (lineNo != -1) {
        CursorPlaced moved;
        {
            // z moves to its line without painting; painting is on again
            // afterwards whatever the move did.
            ScopedValue silent(screenState, SCREEN_SUPPRESSED, SCREEN_NORMAL);
            moved = gotoLine(lineNo);
        }
        if (moved == CursorPlaced::notALine) return Outcome::failed;
    }
    cursorRow = 0;
    if (top) return outcomeOf(dispatchCommand(REDRAW));
    // The lines above the chosen one that fill the rows above the bottom
    // (or above the middle) are painted from the top, and the cursor then
    // comes back down to the chosen line.
    int rows = argument == '-' ? -(screenLines - 2) : -(screenLines - 2) / 2;
    std::int16_t above = linesFittingRows(curLine, static_cast<std::int16_t>(rows));
    curLine = walkNodes(curLine, static_cast<std::int16_t>(-above));
    curLineNo = static_cast<std::int16_t>(curLineNo - above);
    dispatchCommand(REDRAW);
    return outcomeOf(gotoLine(static_cast<std::int16_t>(curLineNo + above)));
}

Outcome pageForward(std::int16_t pages) {
    if (curLineNo == lastLineNo) return Outcome::failed;
    std::int16_t below = static_cast<std::int16_t>(lastLineNo - curLineNo);
    // The rest of the text fits on the screen: the last line is the page.
    if (below <= lastTextRow && rowsOfLines(curLine, below) <= lastTextRow) return outcomeOf(dispatchCommand("G"));
    std::int16_t k = windowBottom(pages).count;
    // One page keeps the last two whole lines of the old window in view.
    if (pages == 1) k = std::max<std::int16_t>(0, static_cast<std::int16_t>(k - 1));
    return zPlacement(static_cast<std::int16_t>(curLineNo + k), '\r');
}

Outcome pageBackward(std::int16_t pages) {
    if (curLineNo == 0) return Outcome::failed;
    if (curLineNo <= lastTextRow && rowsOfLines(headNode->next, curLineNo) <= lastTextRow)
        return outcomeOf(dispatchCommand("1G"));
    std::int16_t k = windowTop(pages).count;
    if (pages == 1) k = static_cast<std::int16_t>(k - 1);
    return zPlacement(static_cast<std::int16_t>(curLineNo - k), '-');
}

namespace {

void takeHalfPageCount(std::int16_t count) {
    if (count > 0) scrollAmount = scrollAmountSaved = std::min<std::int16_t>(count, screenLines / 2);
}

}  // namespace

Outcome halfPageDown(std::int16_t count) {
    takeHalfPageCount(count);
    if (curLineNo == lastLineNo) return Outcome::failed;
    moveToColumnZero();
    std::int16_t below = static_cast<std::int16_t>(lastLineNo - curLineNo);
    if (below < scrollAmount) return moveDown(below);
    // The last line already starts on the screen: only the cursor moves.
    if (below < lastTextRow && cursorRow + rowsOfLines(curLine, below) <= lastTextRow)
        return moveDown(scrollAmount);
    std::int16_t start = curLineNo;
    {
        // From the last whole line, moving over the lines that fit in the
        // rows to scroll makes placeCursor scroll rather than repaint.
        ScopedValue<std::int16_t> bent(scrollAmount, rowsOfLines(curLine, scrollAmount), scrollAmountSaved);
        dispatchCommand("L");
        moveDown(linesFittingRows(curLine->next, scrollAmount));
    }
    return outcomeOf(gotoLine(static_cast<std::int16_t>(start + scrollAmount)));
}

Outcome halfPageUp(std::int16_t count) {
    takeHalfPageCount(count);
    if (curLineNo == 0) return Outcome::failed;
    moveToColumnZero();
    if (curLineNo < scrollAmount) return moveUp(curLineNo);
    // The first line is on the screen: only the cursor moves.
    if (curLineNo <= lastTextRow && cursorRow - rowsOfLines(curLine, static_cast<std::int16_t>(-curLineNo)) >= 0)
        return moveUp(scrollAmount);
    std::int16_t start = curLineNo;
    {
        ScopedValue<std::int16_t> bent(scrollAmount, rowsOfLines(curLine, static_cast<std::int16_t>(-scrollAmount)),
                                       scrollAmountSaved);
        dispatchCommand("H");
        moveUp(linesFittingRows(curLine, static_cast<std::int16_t>(-scrollAmount)));
    }
    return outcomeOf(gotoLine(static_cast<std::int16_t>(start - scrollAmount)));
}

Outcome windowLinesDown(std::int16_t n) {
    std::int16_t start = curLineNo;
    ScopedValue<std::int16_t> bent(scrollAmount, bottomRow, scrollAmountSaved);
    std::int16_t k = windowBottom(1).count;
    // n lines past the last whole line; reaching it scrolls the window so
    // that it becomes the last whole line.
    int target = curLineNo + k + n;
    if (target > lastLineNo || gotoLine(static_cast<std::int16_t>(target)) == CursorPlaced::notALine)
        return Outcome::failed;
    // Back to the old line while it is still wholly in view, else to the
    // first whole line of the window.
    std::int16_t above = windowTop(1).count;
    gotoLine(std::max<std::int16_t>(start, static_cast<std::int16_t>(curLineNo - above)));
    return Outcome::done;
}

Outcome windowLinesUp(std::int16_t n) {
    std::int16_t start = curLineNo;
    ScopedValue<std::int16_t> bent(scrollAmount, bottomRow, scrollAmountSaved);
    std::int16_t k = windowTop(1).count;
    int target = curLineNo - k - n;
    if (target < 0 || gotoLine(static_cast<std::int16_t>(target)) == CursorPlaced::notALine) return Outcome::failed;
    std::int16_t below = windowBottom(1).count;
    gotoLine(std::min<std::int16_t>(start, static_cast<std::int16_t>(curLineNo + below)));
    return Outcome::done;
}

Outcome cursorToWindowTop() {
    gotoLine(static_cast<std::int16_t>(curLineNo - windowTop(1).count));
    return Outcome::done;
}

Outcome cursorToWindowBottom() {
    gotoLine(static_cast<std::int16_t>(curLineNo + windowBottom(1).count));
    return Outcome::done;
}

// When the text ends above the middle row the target lies past the last
// line; gotoLine refuses it and the cursor stays.
Outcome cursorToWindowMiddle() {
    int middle = bottomRow / 2;
    std::int16_t k = linesFittingRows(curLine, static_cast<std::int16_t>(middle - cursorRow));
    if (middle >= cursorRow) gotoLine(static_cast<std::int16_t>(curLineNo + k));
    else gotoLine(static_cast<std::int16_t>(curLineNo - k));
    return Outcome::done;
}

}  // namespace zu
