// Matching lines against the pattern of the g prefix, the program kept
// between the lines of one loop.
#include "search/global_pattern.h"

#include <cstdio>
#include <cstring>

#include "options/option_values.h"
#include "platform/break_signal.h"
#include "search/pattern_dialect.h"
#include "search/search_state.h"
#include "search/text_search.h"
#include "text/text_helpers.h"

namespace zu {

namespace {

// The program of the last pattern asked about.
constexpr auto& kept = searchLayerState.globalPattern;

PatternProgram* programFor(const char* pattern) {
    bool byCharacters = currentPatternReading().byCharacters;
    // The three options belong to the key because each changes the program compiled from the same
    // text.
    if (kept.program && kept.magic == magic && kept.ic == ic && kept.byCharacters == byCharacters &&
        std::strcmp(kept.pattern, pattern) == 0)
        return kept.program;
    // Emptied before compiling: a faulty pattern abandons the command inside compilePattern, and
    // kept must not then still point at a freed program.
    releaseGlobalPattern();
    char folded[PATTERN_TEXT_SIZE];
    std::snprintf(folded, sizeof folded, "%s", pattern);
    if (ic) convertCase(folded, LetterCase::lower);
    PatternProgram* program = compilePattern(folded);
    kept.program = program;
    // Stored as typed, not folded, because the next call compares its own unfolded argument with
    // it.
    std::snprintf(kept.pattern, sizeof kept.pattern, "%s", pattern);
    kept.magic = magic;
    kept.ic = ic;
    kept.byCharacters = byCharacters;
    return program;
}

}  // namespace

bool lineMatches(PatternProgram* program, bool anchored, const char* lineText) {
    std::int16_t length;
    std::int16_t at = matchInLine(1, matchCopyFolded(lineText), 0, program, length);
    // The leftmost match decides: with "^a|b", the line "xb" first matches at column 1 and is
    // refused.
    return at >= 0 && (!anchored || at == 0);
}

void releaseGlobalPattern() {
    freeRegex(kept.program);
    // Clears the pointer together with its key, so a later call cannot reuse the freed program.
    kept = {};
}

bool lineMatchesGlobalPattern(const char* pattern, const char* lineText) {
    pollBreak();
    if (!pattern || pattern[0] == '\0') return true;
    return lineMatches(programFor(pattern), anchoredAtLineStart(pattern), lineText);
}

}  // namespace zu
