/*
 * Converts character counts and byte columns on one line of text, keeping no state of its own.
 * byCharacters() chooses between walking unit by unit and plain byte arithmetic. Sums that can
 * pass the line's end go through saturated(), which stops them wrapping.
 */
#include "edit/edit_columns.h"

#include <cstring>

#include "screen/window.h"
#include "text/file_reader.h"
#include "text/line_list.h"
#include "text/text_view.h"

namespace zu {

namespace {

std::int16_t saturated(int col) { return static_cast<std::int16_t>(col > INT16_MAX ? INT16_MAX : col); }

}  // namespace

std::int16_t lastByteOf(const char* text) {
    int length = static_cast<int>(std::strlen(text));
    // The length includes the newline: "abc\n" measures 4 and gives 2, the index of c.
    return static_cast<std::int16_t>(length >= 2 ? length - 2 : 0);
}

std::int16_t unitEndOf(const char* text, std::int16_t col) {
    if (!byCharacters() || col < 0 || col >= textLengthOf(text)) return col;
    return static_cast<std::int16_t>(nextUnitIndex(text, unitStartIndex(text, col)) - 1);
}

std::int16_t countedUnitFrom(const char* text, std::int16_t from, std::int16_t count) {
    if (!byCharacters()) return saturated(from + count - 1);
    int at = from;
    // On "ab\n" from 0 with count 5, the walk meets the newline at 2 with left 3 and gives 4.
    for (int left = count; left > 1; --left) {
        // The newline reached with characters still to count: past the
        // end by as many, as the byte count is.
        if (endsText(text[at])) return saturated(at + left - 1);
        at = nextUnitIndex(text, at);
    }
    return static_cast<std::int16_t>(at);
}

int unitsIn(const char* text) {
    if (!byCharacters()) return static_cast<int>(std::strlen(text));
    int units = 0;
    for (int at = 0; text[at] != '\0'; at = nextUnitIndex(text, at)) ++units;
    return units;
}

std::int32_t lineSpan(const char* text) {
    const std::int32_t cells = displayLength(text);
    const std::int32_t width = widthAsRead(text);
    return cells > width ? cells : width;
}

}  // namespace zu
