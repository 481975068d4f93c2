/*
 * Turns the text of a line address into a 0-based line number, reading from the left and answering
 * the characters used, or -1 on failure. parseRange reads one or two addresses through
 * parseAddress, which takes a base from baseAddress and adds what parseOffset finds after it. Only
 * parseRange compares the result with the bounds of the buffer, so a caller of parseAddress alone
 * can receive a line before the first or past the last.
 */
#include "motion/line_address.h"

#include <cstdio>
#include <cstring>

#include "console/message_line.h"
#include "motion/text_objects.h"
#include "options/option_values.h"
#include "search/text_search.h"
#include "text/line_list.h"
#include "text/marks.h"

namespace zu {

namespace {

// Line numbers and offsets of more digits are refused, as they were typed
// into a 16-bit editor.
constexpr int MAX_ADDRESS_DIGITS = 4;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of the digits at text (at most MAX_ADDRESS_DIGITS of them), or
// -1 when there are more; used receives their number.
std::int16_t addressNumber(const char* text, int& used) {
    used = 0;
    std::int16_t value = 0;
    while (isDigit(text[used])) {
        // Tested before a fifth digit is added, so value never exceeds 9999 and fits 16 bits:
        // 12345 is refused, while 0012 gives 12.
        if (used == MAX_ADDRESS_DIGITS) return -1;
        value = static_cast<std::int16_t>(value * 10 + (text[used] - '0'));
        ++used;
    }
    return value;
}

// A line plus an offset, kept within 16 bits without wrapping round, so an
// address beyond either end stays beyond it.
std::int16_t offsetLine(std::int16_t line, std::int32_t offset) {
    std::int32_t sum = line + offset;
    if (sum > INT16_MAX) return INT16_MAX;
    if (sum < INT16_MIN) return INT16_MIN;
    return static_cast<std::int16_t>(sum);
}

// The base of an address, before its offset: characters used or -1.
int baseAddress(const char* text, std::int16_t& line) {
    switch (text[0]) {
    case '.':
        line = curLineNo;
        return 1;
    case '+':
    case '-':
        line = curLineNo;
        // No character is used, so that parseOffset still finds the sign: +3 is three lines below
        // the cursor.
        return 0;
    case '$':
        line = lastLineNo;
        return 1;
    case '\'': {
        if (text[1] == '\0') return -1;
        std::int16_t marked = markedLine(text[1]);
        if (marked < 0) return -1;
        line = marked;
        return 2;
    }
    case '/':
    case '?':
        return searchAddress(text, line);
    case '}':
        // With no boundary below, this is one past the last line, which parseRange refuses unless
        // an offset brings it back.
        line = paragraphTarget(1);
        return 1;
    default:
        if (!isDigit(text[0])) return -1;
        int used = 0;
        std::int16_t number = addressNumber(text, used);
        if (number < 0) return -1;
        line = static_cast<std::int16_t>(number - 1);
        return used;
    }
}

}  // namespace

int parseOffset(const char* text, std::int16_t& offset) {
    offset = 0;
    if (text[0] != '+' && text[0] != '-') return 0;
    int sign = text[0] == '-' ? -1 : 1;
    if (isDigit(text[1])) {
        int used = 0;
        std::int16_t number = addressNumber(text + 1, used);
        if (number < 0) return -1;
        offset = static_cast<std::int16_t>(sign * number);
        return used + 1;
    }
    int used = 0;
    std::int32_t total = 0;
    // Here ++- gives 1. In ++5 the second character is no digit, so the run gives 2 and the 5 is
    // left unread.
    for (; text[used] == '+' || text[used] == '-'; ++used) total += text[used] == '+' ? 1 : -1;
    offset = offsetLine(0, total);
    return used;
}

int parseAddress(const char* text, std::int16_t& line) {
    int used = baseAddress(text, line);
    if (used < 0) return -1;
    std::int16_t offset = 0;
    int offsetUsed = parseOffset(text + used, offset);
    if (offsetUsed < 0) return -1;
    line = offsetLine(line, offset);
    return used + offsetUsed;
}

int parseRange(const char* text, std::int16_t& first, std::int16_t& last) {
    int used = 0;
    if (text[0] == '%' || text[0] == 'g') {
        first = 0;
        last = lastLineNo;
        used = 1;
    } else {
        used = parseAddress(text, first);
        if (used < 0) return -1;
        last = first;
        if (text[used] == ',') {
            // A relative second address counts from the cursor line, not from first: with
            // curLineNo 10, the range 3,+2 gives 2 to 12.
            int second = parseAddress(text + used + 1, last);
            if (second < 0) return -1;
            used += 1 + second;
        }
    }
    while (text[used] == ' ') ++used;
    if (last < first) {
        showMessage(CODE_HIGHLIGHT "First address exceeds second" CODE_NORMAL);
        return -1;
    }
    if (first < 0 || last > lastLineNo) return -1;
    return used;
}

int searchAddress(const char* text, std::int16_t& line) {
    char field[SEARCH_PATTERN_SIZE];
    int closing = extractDelimited(text, field, sizeof field);
    if (field[0] == '\0') {
        if (lastSearchPattern[0] == '\0') return -1;
        std::snprintf(field, sizeof field, "%s", lastSearchPattern);
    }
    std::int16_t foundColumn = 0;
    std::int16_t foundLine = 0;
    int direction = text[0] == '?' ? -1 : 1;
    if (!searchText(direction, curLine, curLineNo, curCol, field, foundColumn, foundLine)) return -1;
    line = foundLine;
    // closing is the index of the closing delimiter, or of the NUL when that is missing: /ab/ uses
    // 4 characters and /ab uses 3. An offset is read from there.
    return text[closing] == '\0' ? closing : closing + 1;
}

}  // namespace zu
