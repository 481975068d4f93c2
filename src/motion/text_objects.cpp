// Paragraphs and sections: boundary lines found by looking at the start of
// each line.
#include "motion/text_objects.h"

#include <cstring>

#include "text/line_list.h"

namespace zu {

bool isParagraphBoundary(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    return *text == '\0' || std::strchr(PARAGRAPH_STARTERS, *text);
}

// Line 0 is never looked at going up, nor the last line going down.
std::int16_t paragraphTarget(std::int16_t n) {
    int step = n < 0 ? -1 : 1;
    int remaining = n < 0 ? -n : n;
    std::int16_t r = static_cast<std::int16_t>(curLineNo + step);
    LineNode* node = step > 0 ? curLine->next : curLine->prev;
    for (;;) {
        if (step < 0 && r <= 0) return -1;
        if (step > 0 && r >= lastLineNo) return static_cast<std::int16_t>(lastLineNo + 1);
        if (isParagraphBoundary(node->text) && --remaining == 0) return r;
        r = static_cast<std::int16_t>(r + step);
        node = step > 0 ? node->next : node->prev;
    }
}

namespace {

// A formatter request ".XY" that the sections option names: a pair whose
// second character is a blank takes any second letter.
bool isSectionMacro(const char* text, const char* sections) {
    if (text[1] == '\0' || text[1] == '\n') return false;
    std::size_t length = std::strlen(sections);
    for (std::size_t k = 0; k + 1 < length; k += 2)
        if (text[1] == sections[k] && (text[2] == sections[k + 1] || sections[k + 1] == ' ')) return true;
    return false;
}

}  // namespace

std::int16_t sectionTarget(int dir, const char* sections, std::int16_t n) {
    int counted = 0;
    LineNode* node = dir > 0 ? curLine->next : curLine->prev;
    std::int16_t line = static_cast<std::int16_t>(curLineNo + (dir > 0 ? 1 : -1));
    for (; node != tailNode && node != headNode; node = dir > 0 ? node->next : node->prev) {
        const char* text = node->text;
        // Only lines of "{" count against n; a macro line ends the search
        // at once.
        if (text[0] == '{' && ++counted >= n) return line;
        if (text[0] == '.' && isSectionMacro(text, sections)) return line;
        line = static_cast<std::int16_t>(line + (dir > 0 ? 1 : -1));
    }
    return -1;
}

}  // namespace zu
