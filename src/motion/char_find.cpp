// f, F, t and T: a character of the cursor line found by the pattern
// engine, with the character compiled as a literal one-character pattern.
#include "motion/char_find.h"

#include "base/scope_guard.h"
#include "motion/line_motions.h"
#include "options/option_values.h"
#include "search/pattern_dialect.h"
#include "search/text_search.h"
#include "text/line_list.h"
#include "text/text_helpers.h"

namespace zu {

std::int16_t findCharTarget(char cmd, char ch, std::int16_t count) {
    bool forward = cmd == 'f' || cmd == 't';
    lastFindCommand = cmd;
    lastFindChar = ch;

    // Case always counts and every character stands for itself, whatever
    // magic says; magic comes back however the search ends.
    ScopedValue magicOff(magic, false);
    const char text[] = {ch, '\0'};
    CompiledPattern compiled(compileLiteralPattern(text));
    const char* line = matchCopy(curLine->text);

    std::int16_t p = curCol;
    std::int16_t length;
    for (std::int16_t k = 0; k < count; ++k) {
        p = forward ? matchInLine(1, line, static_cast<std::int16_t>(p + 1), compiled.program, length)
                    : matchInLine(-1, line, static_cast<std::int16_t>(p - 1), compiled.program, length);
        if (p < 0) return -1;
    }
    if (cmd == 't') return p > 0 ? static_cast<std::int16_t>(p - 1) : 0;
    if (cmd == 'T') {
        std::int16_t last = lastIndexOf(curLine->text);
        return p + 1 < last ? static_cast<std::int16_t>(p + 1) : last;
    }
    return p;
}

}  // namespace zu
