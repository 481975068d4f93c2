// How one line looks on the screen: the cells its bytes take (tabs, ^X pairs
// for control bytes, everything else one cell), the column arithmetic built
// on that, and writing the image and the line-number margin.
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/width_limits.h"
#include "screen/saturate.h"
#include "screen/window.h"

namespace zu {

namespace {

constexpr int MAX_IMAGE_CELLS = PAINT_BUFFER_SIZE - 1;
constexpr int MARGIN_SIZE = 9;  // six digits, two blanks, NUL

int tabWidth() {
    const int stop = tabStopInUse();
    return stop > 0 ? stop : 1;
}

// Index of the newline that ends the text; a text without one (never a
// line of the buffer) ends at its NUL, which then counts as the newline.
int textEnd(const char* text) {
    int length = static_cast<int>(std::strlen(text));
    return length > 0 && text[length - 1] == '\n' ? length - 1 : length;
}

bool isControl(unsigned char c) { return c < 0x20; }

// The last text cell used once byte c follows a text whose last cell is
// lastCell (-1 before the first byte). Tab stops count from the first cell
// of the text, so the margin does not shift them.
int advanceCells(int lastCell, unsigned char c) {
    if (c == '\t') return ((lastCell + 1) / tabWidth() + 1) * tabWidth() - 1;
    if (isControl(c)) return lastCell + 2;
    return lastCell + 1;
}

// Builds the image of text into image (NUL-terminated); returns its cells.
// An image longer than the buffer is cut at the buffer's end.
int buildLineImage(const char* text, char* image) {
    int end = textEnd(text);
    int cells = 0;
    for (int i = 0; i < end && cells < MAX_IMAGE_CELLS; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            int stop = (cells / tabWidth() + 1) * tabWidth();
            while (cells < stop && cells < MAX_IMAGE_CELLS) image[cells++] = ' ';
        } else if (isControl(c)) {
            image[cells++] = '^';
            if (cells < MAX_IMAGE_CELLS) image[cells++] = static_cast<char>(c + 64);
        } else {
            image[cells++] = static_cast<char>(c);
        }
    }
    image[cells] = '\0';
    return cells;
}

}  // namespace

std::int16_t displayColumn(const char* text, std::int16_t index) {
    int end = textEnd(text);
    if (end == 0) return numberMargin;
    int last = index < 0 ? 0 : (index > end ? end : index);
    int cell = -1;
    for (int i = 0; i <= last; ++i) cell = advanceCells(cell, i == end ? '\n' : static_cast<unsigned char>(text[i]));
    return saturateInt16(numberMargin + cell);
}

std::int16_t indexAtColumn(const char* text, std::int16_t column) {
    int end = textEnd(text);
    if (end == 0) return 0;
    int target = column - numberMargin;
    int cell = -1;
    for (int i = 0; i < end; ++i) {
        cell = advanceCells(cell, static_cast<unsigned char>(text[i]));
        if (cell >= target) return saturateInt16(i);
    }
    return saturateInt16(end - 1);
}

std::int16_t snapColumn(std::int16_t column, const char* text) {
    return displayColumn(text, indexAtColumn(text, column));
}

std::int16_t displayLength(const char* text) {
    int end = textEnd(text);
    if (end == 0) return 0;
    return saturateInt16(displayColumn(text, saturateInt16(end - 1)) + 1);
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
    char image[PAINT_BUFFER_SIZE];
    int cells = buildLineImage(text, image);
    conPutString(image);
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
