/*
 * Splits a search text into a pattern and an optional z suffix, remembers the pattern or recalls
 * the last one, and searches from the cursor. A match moves the cursor or becomes a z command for
 * dispatchCommand. The caller's text is cut in place, so it must be writable.
 */
#include "linecmd/search.h"

#include <cstdio>
#include <cstring>

#include "console/message_line.h"
#include "motion/line_address.h"
#include "linecmd/line_command.h"
#include "motion/line_motions.h"
#include "options/option_values.h"
#include "screen/window.h"
#include "search/pattern_dialect.h"
#include "shell/command_reentry.h"
#include "text/text_helpers.h"

namespace zu {

void showSearchPattern(char directionChar, const char* pattern) {
    const char shown[] = {directionChar, '\0'};
    showMessage(joinPieces(nullptr, shown, pattern));
}

namespace {

// Where the pattern of a search text ends: the first direction character
// after the first position that has no backslash before it.
char* patternEnd(char directionChar, char* text) {
    // The scan starts at the second character, which in an empty text would lie past the
    // terminator.
    if (text[0] == '\0') return nullptr;
    // With '/', the text a\/b/z. skips the escaped slash and ends at the one after b, leaving z.
    // as the suffix.
    for (char* p = text + 1; *p; ++p)
        if (*p == directionChar && p[-1] != '\\') return p;
    return nullptr;
}

bool placesWindow(char c) { return c == '.' || c == '-' || c == '\r'; }

}  // namespace

CommandResult searchCommand(char directionChar, char* text) {
    char* cut = patternEnd(directionChar, text);
    const char* suffix = nullptr;
    if (cut) {
        *cut = '\0';
        suffix = cut + 1;
    }

    char pattern[SEARCH_PATTERN_SIZE];
    if (text[0] != '\0') {
        // Stored before searching, so a pattern that finds nothing is still the one an empty text
        // repeats.
        std::snprintf(lastSearchPattern, sizeof lastSearchPattern, "%s", text);
    } else if (lastSearchPattern[0] != '\0') {
        showSearchPattern(directionChar, lastSearchPattern);
    } else {
        showMessage(CODE_HIGHLIGHT "No previous pattern" CODE_NORMAL);
        return CommandResult::cancelled;
    }
    std::snprintf(pattern, sizeof pattern, "%s", text[0] != '\0' ? text : lastSearchPattern);

    std::int16_t foundColumn = 0;
    std::int16_t foundLine = 0;
    int direction = directionChar == '/' ? 1 : -1;
    if (!searchText(direction, curLine, curLineNo, curCol, pattern, foundColumn, foundLine)) {
        showMessage(CODE_HIGHLIGHT "Pattern not found" CODE_NORMAL);
        return CommandResult::cancelled;
    }

    if (suffix && suffix[0] == 'z') {
        // A bare z counts as z and Return; a suffix not starting with z is ignored.
        char placement = suffix[1] == '\0' ? '\r' : suffix[1];
        if (!placesWindow(placement)) {
            returnToTextCursor();
            return CommandResult::failed;
        }
        char command[16];
        // foundLine counts from 0 and z from 1: a match at 41 with z. gives 42z.
        std::snprintf(command, sizeof command, "%dz%c", foundLine + 1, placement);
        dispatchCommand(command);
        return CommandResult::done;
    }
    gotoLine(foundLine);
    moveRight(foundColumn);
    return CommandResult::done;
}

}  // namespace zu
