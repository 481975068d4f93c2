// The screen during an input run. The working line is painted in place of
// the cursor line; when it needs more rows (or fewer) the lines below are
// painted again under it, and when it would run past the last text row the
// whole window scrolls up. The list is not touched until the run ends, so
// the lines below are numbered here as they will be once it has. After a
// change of the terminal's size the whole window is painted again the same
// way, the run's own lines in it.
#include "console/console.h"
#include "console/message_line.h"
#include "console/screen_scene.h"
#include "edit/input_mode.h"
#include "edit/input_run.h"
#include "screen/window.h"
#include "text/text_view.h"

namespace zu {

namespace {

bool suppressed() { return screenState == SCREEN_SUPPRESSED; }

// The cell where the next character goes: after the last cell of the
// character before the cursor (the column of a wide one is its first
// cell), or the margin at the start of the line.
std::int16_t insertionCell(const InputRun& run) {
    if (curCol == 0) return numberMargin;
    const char* text = run.work.text;
    std::int16_t before = previousUnitIndex(text, curCol);
    CharacterUnit unit = unitAt(text, before);
    int cells = unit.kind == UnitKind::character && unit.cells == 2 ? 2 : 1;
    return static_cast<std::int16_t>(displayColumn(text, before) + cells);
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

// A line finished by a line break, at row: it is in the run's chain, not
// in the list, so it is numbered as it will be (lineNo).
void paintFinished(const char* text, std::int16_t lineNo, std::int16_t row) {
    if (suppressed()) return;
    conGoto(0, row);
    putLineNumber(lineNo);
    paintLine(text, numberMargin);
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

bool showsIndicator(const InputRun& run) { return run.source != KeysFrom::text && !repeatInProgress; }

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
    paintFinished(text, static_cast<std::int16_t>(curLineNo + run.newLines - 1), run.lineTop);
    run.lineTop = static_cast<std::int16_t>(run.lineTop + rows);
    run.shownRows = 0;
}

void paintInputScene(void* context) {
    InputRun& run = *static_cast<InputRun*>(context);
    conSetAttribute(MSG_NORMAL);
    // The working line keeps the row it stood on where it still fits, as a
    // redraw keeps the cursor line's.
    const std::int16_t rows = rowsNeeded(run);
    int top = run.lineTop;
    if (top + rows - 1 > lastTextRow) top = lastTextRow + 1 - rows;
    if (top < 0) top = 0;
    // The whole lines that fit above it: the lines this run finished, the
    // nearest first, then the list's lines above the one it began on. The
    // rows left over would show part of a line, so the window moves up by
    // them, as a redraw does: the picture is then the one ^L would paint
    // once the run has ended.
    int above = 0;
    int finishedShown = 0;
    for (LineNode* line = run.chainLast->prev; finishedShown < run.newLines; line = line->prev) {
        int lineRows = screenRowsOf(line->text);
        if (above + lineRows > top) break;
        above += lineRows;
        ++finishedShown;
    }
    int listShown = 0;
    int listRows = 0;
    if (finishedShown == run.newLines) {
        listShown = linesFittingRows(run.oldNode, static_cast<std::int16_t>(above - top));
        listRows = rowsOfLines(run.oldNode, static_cast<std::int16_t>(-listShown));
    }
    run.lineTop = static_cast<std::int16_t>(above + listRows);
    run.shownRows = rows;

    conClearScreen();
    if (listShown > 0)
        paintLines(walkNodes(run.oldNode, static_cast<std::int16_t>(-listShown)), 0,
                   static_cast<std::int16_t>(listRows - 1));
    int row = listRows;
    LineNode* line = walkNodes(run.chainLast, static_cast<std::int16_t>(-finishedShown));
    for (int k = finishedShown; k > 0; --k, line = line->next) {
        paintFinished(line->text, static_cast<std::int16_t>(curLineNo + run.newLines - k),
                      static_cast<std::int16_t>(row));
        row += screenRowsOf(line->text);
    }
    paintWorking(run, rows);
    paintBelow(run);
    clearMessageLine();
    if (showsIndicator(run)) showInputMode();
    placeInputCursor(run);
}

}  // namespace zu
