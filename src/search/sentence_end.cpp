#include "search/sentence_end.h"

#include <cstring>

#include "text/text_helpers.h"

namespace zu {

namespace {

bool isTerminator(char c) { return c == '.' || c == '?' || c == '!'; }
bool isClosing(char c) { return c != '\0' && std::strchr(".?!)}]'\"", c); }
// Only blanks from index i to the end of the line.
bool blanksToEnd(const char* text, std::int16_t i, std::int16_t end) {
    for (; i < end; ++i)
        if (!isBlank(text[i])) return false;
    return true;
}

}  // namespace

// Backward, only an end at or before start counts. A terminator before
// start can end a run of closing characters that reaches past it (the
// cursor inside "Wait..." or just before its last "."); taking that end
// would hand ( the same end again each time it steps back one character
// before it, for ever.
std::int16_t sentenceEndInLine(int dir, const char* text, std::int16_t start) {
    auto end = static_cast<std::int16_t>(std::strcspn(text, "\n"));
    if (dir < 0 && start > end) start = end;
    for (std::int16_t b = start; dir > 0 ? b < end : b >= 0; b = static_cast<std::int16_t>(b + dir)) {
        if (!isTerminator(text[b])) continue;
        std::int16_t i = static_cast<std::int16_t>(b + 1);
        while (isClosing(text[i])) ++i;
        if (dir < 0 && i - 1 > start) continue;
        bool twoSpaces = text[i] == ' ' && text[i + 1] == ' ' && i + 2 <= end;
        if (twoSpaces || blanksToEnd(text, i, end)) return static_cast<std::int16_t>(i - 1);
    }
    return -1;
}

}  // namespace zu
