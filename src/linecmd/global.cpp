// Matching lines against the pattern of the g prefix, and the p command
// that prints the lines it selects.
#include "linecmd/global.h"

#include <cstdio>
#include <cstring>

#include "base/scope_guard.h"
#include "console/console.h"
#include "console/message_line.h"
#include "linecmd/search.h"
#include "motion/line_motions.h"
#include "options/option_values.h"
#include "platform/break_signal.h"
#include "screen/window.h"
#include "search/pattern_dialect.h"
#include "text/text_helpers.h"

namespace zu {

Outcome printMatchingLines(std::int16_t first, std::int16_t last, const char* globalPattern) {
    conNewline();
    const char* pattern = globalPattern ? globalPattern : "";
    char folded[PATTERN_TEXT_SIZE];
    // The pattern is folded in a copy, which leaves the caller's text as typed; the lines
    // themselves are passed to lineMatches unfolded.
    std::snprintf(folded, sizeof folded, "%s", pattern);
    if (ic) convertCase(folded, LetterCase::lower);
    // With an empty pattern the program stays null, and the loop then prints every line of the
    // range.
    CompiledPattern program(folded[0] ? compilePattern(folded) : nullptr);
    bool anchored = anchoredAtLineStart(folded);

    bool printedAny = false;
    LineNode* node = nodeAtLine(first);
    // Both ends are included, so 3 to 5 visits three lines; tailNode ends the walk when last lies
    // beyond the buffer.
    for (std::int16_t lineNo = first; node && node != tailNode && lineNo <= last; ++lineNo, node = node->next) {
        pollBreak();
        if (program.program && !lineMatches(program.program, anchored, node->text)) continue;
        printedAny = true;
        putLineNumber(lineNo);
        paintLine(node->text, numberMargin);
        conNewline();
    }
    if (!printedAny) {
        showMessage(CODE_HIGHLIGHT "Pattern not found" CODE_NORMAL);
        conGoto(0, bottomRow);
        conNewline();
    }
    {
        ScopedValue quiet(screenState, SCREEN_SUPPRESSED);
        // The cursor goes to last, matched or not, with drawing suppressed so that the printed
        // lines stay on the screen during the wait.
        gotoLine(last);
    }
    waitForReturn(0);
    return Outcome::done;
}

}  // namespace zu
