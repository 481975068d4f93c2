// Matching lines against the pattern of the g prefix, and the p command
// that prints the lines it selects.
#include "linecmd/global.h"

#include <cstdio>
#include <cstring>

#include "base/scope_guard.h"
#include "linecmd/pattern_dialect.h"
#include "linecmd/search.h"
#include "motion/line_motions.h"
#include "platform/break_signal.h"
#include "console/console.h"
#include "console/message_line.h"
#include "screen/window.h"
#include "options/option_values.h"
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

bool matchesWith(PatternProgram* program, bool anchored, const char* lineText) {
    std::int16_t length;
    std::int16_t at = matchInLine(1, matchCopyFolded(lineText), 0, program, length);
    return at >= 0 && (!anchored || at == 0);
}

}  // namespace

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
    return matchesWith(programFor(pattern), anchoredAtLineStart(pattern), lineText);
}

int printMatchingLines(std::int16_t first, std::int16_t last, const char* globalPattern) {
    conNewline();
    const char* pattern = globalPattern ? globalPattern : "";
    char folded[PATTERN_TEXT_SIZE];
    std::snprintf(folded, sizeof folded, "%s", pattern);
    if (ic == 'y') convertCase(folded, 'l');
    CompiledPattern program(folded[0] ? compilePattern(folded) : nullptr);
    bool anchored = anchoredAtLineStart(folded);

    bool printedAny = false;
    LineNode* node = nodeAtLine(first);
    for (std::int16_t lineNo = first; node && node != tailNode && lineNo <= last; ++lineNo, node = node->next) {
        pollBreak();
        if (program.program && !matchesWith(program.program, anchored, node->text)) continue;
        printedAny = true;
        putLineNumber(lineNo);
        paintLine(node->text, numberMargin);
        conNewline();
    }
    if (!printedAny) {
        showMessage("\x02Pattern not found\x01");
        conGoto(0, bottomRow);
        conNewline();
    }
    {
        ScopedValue quiet(screenState, SCREEN_SUPPRESSED);
        gotoLine(last);
    }
    waitForReturn(0);
    return 0;
}

}  // namespace zu
