// The screen during an input run. The working line is painted in place of
// the cursor line; when it needs more rows (or fewer) the lines below are
// painted again under it, and when it would run past the last text row the
// whole window scrolls up. The list is not touched until the run ends, so
// the lines below are numbered here as they will be once it has.
#include "console/console.h"
#include "console/message_line.h"
#include "edit/input_mode.h"
#include "edit/input_run.h"
#include "screen/window.h"

namespace zu {

namespace {

bool suppressed() { return screenState == SCREEN_SUPPRESSED; }

// The cell where the next character goes: after the character before the
// cursor, or the margin at the start of the line.
std::int16_t insertionCell(const InputRun& run) {
    if (curCol == 0) return numberMargin;
    return static_cast<std::int16_t>(displayColumn(run.work.text, static_cast<std::int16_t>(curCol - 1)) + 1);
}

// The rows of the working line, counting the row the cursor stands on
// when the image ends at the right edge.
std::int16_t rowsNeeded(const InputRun& run) {
    std::int16_t rows = screenRowsOf(run.work.text);
    std::int16_t cursorRows = static_cast<std::int16_t>(insertionCell(run) / screenWidth + 1);
    return rows > cursorRows ? rows : cursorRows;
}

void paintWorking(const InputRun& run, std::int16_t rows) {
    if (suppressed()) return;
    conGoto(0, run.lineTop);
    putLineNumber(static_cast<std::int16_t>(curLineNo + run.newLines));
    paintLine(run.work.text, numberMargin);
    if (rows > screenRowsOf(run.work.text)) {
        conGoto(0, static_cast<std::int16_t>(run.lineTop + rows - 1));
        conClearToEol();
    }
}

// The lines under the working line, with the numbers they will have.
void paintBelow(const InputRun& run) {
    int row = run.lineTop + run.shownRows;
    if (suppressed() || row > lastTextRow) return;
    LineNode* next = run.oldNode->next;
    paintLines(next, static_cast<std::int16_t>(row), lastTextRow);
    if (numberMargin == 0 || next == tailNode) return;
    // Only lines painted whole carry a number (a line that did not fit
    // shows as "@" rows).
    int fitting = 0;
    int rowsUsed = row;
    for (LineNode* line = next; line != tailNode; line = line->next) {
        rowsUsed += screenRowsOf(line->text);
        if (rowsUsed - 1 > lastTextRow) break;
        ++fitting;
    }
    if (fitting == 0) return;
    auto first = static_cast<std::int16_t>(curLineNo + run.newLines + 1);
    renumberRows(static_cast<std::int16_t>(row), first, next, next->next,
                 static_cast<std::int16_t>(first + fitting - 1));
}

}  // namespace

bool showsIndicator(const InputRun& run) { return run.source != 's' && repeatInProgress != 'y'; }

void placeInputCursor(InputRun& run) {
    std::int16_t cell = insertionCell(run);
    wantedColumn = cell;
    cursorRow = static_cast<std::int16_t>(run.lineTop + cell / screenWidth);
    cursorScreenCol = static_cast<std::int16_t>(cell % screenWidth);
    returnToTextCursor();
}

void refreshWorkingLine(InputRun& run, bool below) {
    std::int16_t rows = rowsNeeded(run);
    int overflow = run.lineTop + rows - 1 - lastTextRow;
    if (overflow > 0) {
        // The line grows past the last text row: the window moves up.
        if (!suppressed())
            for (int i = 0; i < overflow; ++i) conScrollUp(0);
        run.lineTop = static_cast<std::int16_t>(run.lineTop - overflow);
        if (run.lineTop < 0) run.lineTop = 0;
        run.shownRows = rows;
        paintWorking(run, rows);
        clearMessageLine();
        if (showsIndicator(run)) showInputMode();
    } else {
        paintWorking(run, rows);
        if (below || rows != run.shownRows) {
            run.shownRows = rows;
            paintBelow(run);
            if (showsIndicator(run)) showInputMode();
        }
    }
    placeInputCursor(run);
}

void showFinishedLine(InputRun& run, const char* text) {
    std::int16_t rows = screenRowsOf(text);
    if (!suppressed()) {
        conGoto(0, run.lineTop);
        putLineNumber(static_cast<std::int16_t>(curLineNo + run.newLines - 1));
        paintLine(text, numberMargin);
    }
    run.lineTop = static_cast<std::int16_t>(run.lineTop + rows);
    run.shownRows = 0;
}

}  // namespace zu
