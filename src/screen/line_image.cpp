// How one line looks on the screen: the cells its units take (tabs, ^X
// pairs for control bytes, a character of the character view in one or two
// cells, every other byte one), the column arithmetic built on that, and
// writing the image and the line-number margin.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/width_limits.h"
#include "screen/saturate.h"
#include "screen/window.h"
#include "text/text_view.h"

namespace zu {

namespace {

constexpr int MAX_IMAGE_CELLS = PAINT_BUFFER_SIZE - 1;
constexpr int MARGIN_SIZE = 9;  // six digits, two blanks, NUL

int tabWidth() {
    const int stop = tabStopInUse();
    return stop > 0 ? stop : 1;
}

bool isControl(unsigned char c) { return c < 0x20; }

// The cells one unit of a text takes (text/text_view.h): a tab to its
// stop, a control byte its ^X pair, a character its one or two cells, any
// other byte one. Cells count from the text's first cell, so the margin
// does not shift the tab stops; a wide character that would start in the
// screen's last column starts on the next row instead, after a blank.
struct UnitCells {
    int first;   // its first cell (after the blank a wide one may need)
    int last;    // its last cell
    int length;  // its bytes
    bool wide;
    bool character;  // a character of the character view, else glyphs
};

UnitCells unitCells(const char* text, int index, int lastCell, int margin = numberMargin) {
    const int next = lastCell + 1;
    auto c = static_cast<unsigned char>(text[index]);
    if (c == '\t') return {next, ((lastCell + 1) / tabWidth() + 1) * tabWidth() - 1, 1, false, false};
    // The end of the text counts as a control byte, one past the last.
    if (isControl(c) || c == '\0') return {next, next + 1, 1, false, false};
    CharacterUnit unit = unitAt(text, index);
    const bool character = unit.kind == UnitKind::character;
    if (character && unit.cells == 2) {
        int first = next;
        if ((margin + first) % screenWidth == screenWidth - 1) ++first;
        return {first, first + 1, unit.length, true, true};
    }
    return {next, next + unit.cells - 1, unit.length, false, character};
}

// The cell the cursor shows a unit in: the last of a tab or a pair, the
// first of a wide character (where the terminal puts its cursor).
int cursorCell(const UnitCells& cells) { return cells.wide ? cells.first : cells.last; }

// Printable ASCII and DEL followed by another such byte is a unit of one
// byte and one cell in either view (no mark can join it). Most text is
// runs of them, counted off without the steps of unitCells.
bool plainByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80;
}

// The plain bytes from i on, before limit, each with a plain byte after it.
int plainRun(const char* text, int i, int limit) {
    int j = i;
    while (j < limit && plainByte(text[j]) && plainByte(text[j + 1])) ++j;
    return j - i;
}

// The cells of the unit that holds the byte at index (at most the end).
UnitCells cellsAt(const char* text, int index) {
    const int end = textLengthOf(text);
    const int last = index < 0 ? 0 : (index > end ? end : index);
    int lastCell = -1;
    for (int i = 0;;) {
        const int run = plainRun(text, i, last);
        lastCell += run;
        i += run;
        UnitCells cells = unitCells(text, i, lastCell);
        if (i >= end || i + cells.length > last) return cells;
        lastCell = cells.last;
        i += cells.length;
    }
}

}  // namespace

std::int16_t displayColumn(const char* text, std::int16_t index) {
    if (textLengthOf(text) == 0) return numberMargin;
    return saturateInt16(numberMargin + cursorCell(cellsAt(text, index)));
}

std::int16_t indexAtColumn(const char* text, std::int16_t column) {
    int end = textLengthOf(text);
    if (end == 0) return 0;
    int target = column - numberMargin;
    int lastCell = -1;
    int start = 0;
    for (int i = 0; i < end;) {
        // Plain bytes take a cell each: those wholly before the target pass.
        const int room = target - 1 - lastCell;
        const int run = room > 0 ? std::min(plainRun(text, i, end), room) : 0;
        if (run > 0) {
            lastCell += run;
            start = i + run - 1;
            i += run;
            continue;
        }
        UnitCells cells = unitCells(text, i, lastCell);
        if (cells.last >= target) return saturateInt16(i);
        lastCell = cells.last;
        start = i;
        i += cells.length;
    }
    return saturateInt16(start);
}

std::int16_t snapColumn(std::int16_t column, const char* text) {
    return displayColumn(text, indexAtColumn(text, column));
}

std::int16_t displayLength(const char* text) {
    int end = textLengthOf(text);
    if (end == 0) return 0;
    return saturateInt16(numberMargin + cellsAt(text, end - 1).last + 1);
}

std::int16_t screenRowsOf(const char* text) {
    return saturateInt16((displayLength(text) - 1) / screenWidth + 1);
}

std::int16_t rowsBelowCursor(const char* text, std::int16_t column) {
    int below = screenRowsOf(text) - snapColumn(column, text) / screenWidth - 1;
    return saturateInt16(below > 0 ? below : 0);
}

int paintLine(const char* text, std::int16_t margin) {
    if (screenState == SCREEN_SUPPRESSED) return 0;
    // The text as it is shown, unit by unit, the glyph cells gathered into
    // runs; an image longer than the paint buffer is cut at its end, as it
    // always was.
    char run[PAINT_BUFFER_SIZE];
    int inRun = 0;
    const int end = textLengthOf(text);
    int cells = 0;
    for (int i = 0; i < end && cells < MAX_IMAGE_CELLS;) {
        const int plain = std::min(plainRun(text, i, end), MAX_IMAGE_CELLS - cells);
        if (plain > 0) {
            std::memcpy(run + inRun, text + i, static_cast<std::size_t>(plain));
            inRun += plain;
            cells += plain;
            i += plain;
            continue;
        }
        UnitCells unit = unitCells(text, i, cells - 1, margin);
        const int last = std::min(unit.last, MAX_IMAGE_CELLS - 1);
        auto c = static_cast<unsigned char>(text[i]);
        if (unit.character) {
            if (unit.last >= MAX_IMAGE_CELLS) break;
            conPutGlyphs(run, inRun);
            inRun = 0;
            conPutCharacter(text + i, unit.length, unit.last - unit.first + 1);
        } else if (c == '\t') {
            for (int cell = cells; cell <= last; ++cell) run[inRun++] = ' ';
        } else if (isControl(c)) {
            run[inRun++] = '^';
            if (unit.last < MAX_IMAGE_CELLS) run[inRun++] = static_cast<char>(c + 64);
        } else {
            for (int b = 0; cells + b <= last; ++b) run[inRun++] = text[i + b];
        }
        cells = last + 1;
        i += unit.length;
    }
    conPutGlyphs(run, inRun);
    // An image that ends in the last column has already moved the console
    // to the next row; clearing there would wipe the next line.
    if ((margin + cells - 1) % screenWidth != screenWidth - 1) conClearToEol();
    return cells;
}

void putLineNumber(std::int16_t lineNo) {
    if (numberMargin == 0 || lineNo < 0 || screenState == SCREEN_SUPPRESSED) return;
    char margin[MARGIN_SIZE];
    std::snprintf(margin, sizeof margin, "%6d  ", lineNo + 1);
    conPutString(margin);
}

}  // namespace zu
