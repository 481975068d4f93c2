#include "text/text_helpers.h"

#include <cstdio>
#include <cstring>

#include "options/option_values.h"
#include "text/line_list.h"

namespace zu {

namespace {

// The rotating areas and the copy for matching (text_state.h).
auto& areas = textLayerState.textHelpers;

// Writes digits into the next place of a rotating area. Callers format the
// few numbers of one message and copy them out before formatting more, so
// a result only has to live until the area wraps.
const char* placeInArea(char* area, int& position, const char* digits) {
    int length = static_cast<int>(std::strlen(digits));
    if (position + length + 1 >= NUMBER_AREA_SIZE) position = 0;
    char* result = area + position;
    std::memcpy(result, digits, length + 1);
    position += length + 1;
    return result;
}

}  // namespace

char* leadingBlanks(char* buffer) {
    const char* text = curLine->text;
    int i = 0;
    for (; text[i] == ' ' || text[i] == '\t'; ++i) buffer[i] = text[i];
    buffer[i] = '\0';
    return buffer;
}

// An empty line has nothing but its newline, which is never deleted on
// its own. A range that would run past the NUL is refused rather than
// read beyond the text.
Outcome deleteCharsAt(std::int16_t n, char* text, std::int16_t index) {
    if (n == 0) return Outcome::done;
    std::size_t length = std::strlen(text);
    if (n < 0 || length <= 1 || index < 0) return Outcome::failed;
    std::size_t from = static_cast<std::size_t>(index) + static_cast<std::size_t>(n);
    if (from > length) return Outcome::failed;
    std::memmove(text + index, text + from, length - from + 1);
    return Outcome::done;
}

char* convertCase(char* text, LetterCase to) {
    for (std::size_t i = std::strlen(text); i-- > 0;) {
        char c = text[i];
        if (to == LetterCase::lower) {
            if (c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c >= 'a' && c <= 'z') {
            text[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

const char* formatNumber(std::int16_t n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(n));
    return placeInArea(areas.numberArea, areas.numberPosition, digits);
}

const char* formatLong(std::int32_t n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(n));
    return placeInArea(areas.longArea, areas.longPosition, digits);
}

// Bytes 128 and above are labelled as themselves: they are characters of
// the PC's code page, not control keys.
const char* keyLabel(char c) {
    areas.keyLabelPosition = (areas.keyLabelPosition + KEY_LABEL_SIZE) % (KEY_LABEL_SLOTS * KEY_LABEL_SIZE);
    char* slot = areas.keyLabelArea + areas.keyLabelPosition;
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32) {
        slot[0] = '^';
        slot[1] = static_cast<char>(byte + 64);
        slot[2] = '\0';
    } else {
        slot[0] = c;
        slot[1] = '\0';
    }
    return slot;
}

// A search sees at most MATCH_BUFFER_SIZE - 1 characters of a line, and
// never its newline.
char* matchCopy(const char* text) {
    constexpr std::size_t LIMIT = MATCH_BUFFER_SIZE - 1;
    std::size_t length = 0;
    while (length < LIMIT && text[length]) ++length;
    std::memcpy(areas.matchBuffer, text, length);
    areas.matchBuffer[length] = '\0';
    if (length > 0 && areas.matchBuffer[length - 1] == '\n') areas.matchBuffer[length - 1] = '\0';
    return areas.matchBuffer;
}

char* matchCopyFolded(const char* text) {
    char* copy = matchCopy(text);
    if (ic) convertCase(copy, LetterCase::lower);
    return copy;
}

}  // namespace zu
