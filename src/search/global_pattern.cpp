// Matching lines against the pattern of the g prefix, the program kept
// between the lines of one loop.
#include "search/global_pattern.h"

#include <cstdio>
#include <cstring>

#include "options/option_values.h"
#include "platform/break_signal.h"
#include "search/pattern_dialect.h"
#include "search/text_search.h"
#include "text/text_helpers.h"

namespace zu {

namespace {

// The program of the last pattern lineMatchesGlobalPattern was asked
// about, with the options it was compiled under.
PatternProgram* keptProgram = nullptr;
char keptPattern[PATTERN_TEXT_SIZE];
char keptMagic = 0;
char keptIc = 0;

PatternProgram* programFor(const char* pattern) {
    if (keptProgram && keptMagic == magic && keptIc == ic && std::strcmp(keptPattern, pattern) == 0)
        return keptProgram;
    releaseGlobalPattern();
    char folded[PATTERN_TEXT_SIZE];
    std::snprintf(folded, sizeof folded, "%s", pattern);
    if (ic == 'y') convertCase(folded, 'l');
    PatternProgram* program = compilePattern(folded);
    keptProgram = program;
    std::snprintf(keptPattern, sizeof keptPattern, "%s", pattern);
    keptMagic = magic;
    keptIc = ic;
    return program;
}

}  // namespace

bool lineMatches(PatternProgram* program, bool anchored, const char* lineText) {
    std::int16_t length;
    std::int16_t at = matchInLine(1, matchCopyFolded(lineText), 0, program, length);
    return at >= 0 && (!anchored || at == 0);
}

void releaseGlobalPattern() {
    freeRegex(keptProgram);
    forgetGlobalPattern();
}

// The heap has been emptied as a whole: the kept program is gone with it.
void forgetGlobalPattern() {
    keptProgram = nullptr;
    keptPattern[0] = '\0';
    keptMagic = 0;
    keptIc = 0;
}

bool lineMatchesGlobalPattern(const char* pattern, const char* lineText) {
    pollBreak();
    if (!pattern || pattern[0] == '\0') return true;
    return lineMatches(programFor(pattern), anchoredAtLineStart(pattern), lineText);
}

}  // namespace zu
