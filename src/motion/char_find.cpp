// f, F, t and T: a character of the cursor line found by the pattern
// engine, with the character compiled as a literal pattern of its bytes.
#include "motion/char_find.h"

#include <cstring>

#include "base/scope_guard.h"
#include "base/utf8.h"
#include "motion/line_motions.h"
#include "options/option_values.h"
#include "search/pattern_dialect.h"
#include "search/text_search.h"
#include "text/line_list.h"
#include "text/text_helpers.h"
#include "text/text_view.h"

namespace zu {

namespace {

// The bytes of the character argument starts with, as the buffer's view
// cuts it: a byte, or in the character view a whole UTF-8 character (a
// byte that starts none stands for itself).
int soughtLength(const char* argument) {
    if (!byCharacters()) return 1;
    int length = decodeUtf8(argument, strnlen(argument, UTF8_MAX_BYTES)).length;
    return length > 0 ? length : 1;
}

void rememberFind(char cmd, const char* argument, int length) {
    lastFindCommand = cmd;
    std::memcpy(lastFindChar.bytes, argument, static_cast<std::size_t>(length));
    lastFindChar.bytes[length] = '\0';
}

}  // namespace

std::int16_t findCharTarget(char cmd, const char* argument, std::int16_t count) {
    bool forward = cmd == 'f' || cmd == 't';
    rememberFind(cmd, argument, soughtLength(argument));

    // Case always counts and every character stands for itself, whatever
    // magic says; magic comes back however the search ends.
    ScopedValue magicOff(magic, false);
    CompiledPattern compiled(compileLiteralPattern(lastFindChar.bytes));
    const char* text = curLine->text;
    const char* line = matchCopy(text);

    // Each search starts past the character the last one stopped on, so a
    // mark sought inside a character is not found there again. A match
    // inside a character (a mark joined to it) stands for that character.
    std::int16_t p = curCol;
    std::int16_t length;
    for (std::int16_t k = 0; k < count; ++k) {
        p = forward ? matchInLine(1, line, nextUnitIndex(text, p), compiled.program, length)
                    : matchInLine(-1, line, static_cast<std::int16_t>(p - 1), compiled.program, length);
        if (p < 0) return -1;
        p = unitStartIndex(text, p);
    }
    if (cmd == 't') return p > 0 ? previousUnitIndex(text, p) : 0;
    if (cmd == 'T') {
        std::int16_t last = lastIndexOf(text);
        std::int16_t after = nextUnitIndex(text, p);
        return after < last ? after : last;
    }
    return p;
}

std::int16_t findCharTarget(char cmd, char ch, std::int16_t count) {
    const char argument[] = {ch, '\0'};
    return findCharTarget(cmd, argument, count);
}

}  // namespace zu
