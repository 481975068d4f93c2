// How many whole lines fit in a number of rows, how many rows a run of lines
// takes, and from that how far the window reaches above and below the
// cursor line. The scrolling and paging commands steer by these.
#include "console/console.h"
#include "screen/saturate.h"
#include "screen/window.h"

namespace zu {

std::int16_t linesFittingRows(LineNode* node, std::int16_t rows) {
    int left = rows;
    std::int16_t count = 0;
    if (!node) return 0;
    if (left >= 0) {
        for (LineNode* line = node; left > 0 && line && line != tailNode; line = line->next) {
            int lineRows = screenRowsOf(line->text);
            if (lineRows > left) break;
            left -= lineRows;
            ++count;
        }
    } else {
        for (LineNode* line = node->prev; left < 0 && line && line != headNode; line = line->prev) {
            int lineRows = screenRowsOf(line->text);
            if (left + lineRows > 0) break;
            left += lineRows;
            ++count;
        }
    }
    return count;
}

std::int16_t rowsOfLines(LineNode* node, std::int16_t n) {
    int rows = 0;
    if (!node) return 0;
    if (n > 0) {
        LineNode* line = node;
        for (int i = 0; i < n && line && line != tailNode; ++i, line = line->next) rows += screenRowsOf(line->text);
    } else if (n < 0) {
        LineNode* line = node->prev;
        for (int i = 0; i < -n && line && line != headNode; ++i, line = line->prev) rows += screenRowsOf(line->text);
    }
    return saturateInt16(rows);
}

std::int16_t lineIndexOf(LineNode* node) {
    std::int16_t index = 0;
    for (LineNode* line = headNode->next; line != node && line != tailNode && index < lastLineNo; line = line->next)
        ++index;
    return index;
}

WindowEdge windowTop(std::int16_t pages) {
    int row = snapColumn(wantedColumn, curLine->text) / screenWidth;
    int rows = row - cursorRow - (pages - 1) * bottomRow;
    // A cursor row above the row its column takes within the line would
    // start the line above the screen; the line then starts at the top
    // (and no line above it is counted).
    if (rows > 0) rows = 0;
    std::int16_t count = linesFittingRows(curLine, saturateInt16(rows));
    int spare = cursorRow - row - rowsOfLines(curLine, static_cast<std::int16_t>(-count));
    return {saturateInt16(spare), count, walkNodes(curLine, static_cast<std::int16_t>(-count))};
}

WindowEdge windowBottom(std::int16_t pages) {
    int last = cursorRow + rowsBelowCursor(curLine->text, wantedColumn);
    int limit = lastTextRow + (pages - 1) * bottomRow;
    std::int16_t count = 0;
    LineNode* line = curLine;
    while (line->next != tailNode && line->next) {
        int lineRows = screenRowsOf(line->next->text);
        if (last + lineRows > limit) break;
        line = line->next;
        last += lineRows;
        ++count;
    }
    return {saturateInt16(last), count, line};
}

}  // namespace zu
