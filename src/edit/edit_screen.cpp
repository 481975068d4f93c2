#include "edit/edit_screen.h"

#include "console/console.h"
#include "screen/window.h"
#include "text/text_view.h"

namespace zu {

std::int16_t cursorLineTopRow() {
    int top = cursorRow - snapColumn(wantedColumn, curLine->text) / screenWidth;
    return static_cast<std::int16_t>(top < 0 ? 0 : top);
}

void showLinesFrom(LineNode* node, std::int16_t lineNo, std::int16_t topRow) {
    if (topRow < 0) topRow = 0;
    if (topRow > lastTextRow) topRow = lastTextRow;
    curLine = node;
    curLineNo = lineNo;
    // Other lines stood where the new cursor line goes.
    showChangedCursorLine(topRow, 0, 0);
}

void setCursorInLine(std::int16_t topRow, std::int16_t col) {
    // An edit may name a byte inside a character: the last byte typed, or
    // a mark that now joins the letter before it (the tab between them
    // deleted). The cursor goes to that character's first byte.
    curCol = byCharacters() ? unitStartIndex(curLine->text, col) : col;
    wantedColumn = displayColumn(curLine->text, col);
    cursorRow = static_cast<std::int16_t>(topRow + wantedColumn / screenWidth);
    syncScreenCursor();
}

void showChangedCursorLine(std::int16_t topRow, std::int16_t oldRows, std::int16_t col) {
    const std::int16_t rows = screenRowsOf(curLine->text);
    if (topRow + rows - 1 > lastTextRow) {
        setCursorInLine(topRow, col);
        redrawWindow();
        return;
    }
    if (rows == oldRows)
        paintCursorLine(topRow);
    else
        paintLines(curLine, topRow, lastTextRow);
    setCursorInLine(topRow, col);
}

void paintCursorLine(std::int16_t topRow) {
    if (screenState == SCREEN_SUPPRESSED) return;
    conGoto(0, topRow);
    putLineNumber(curLineNo);
    paintLine(curLine->text, numberMargin);
    returnToTextCursor();
}

}  // namespace zu
