// The targets that the operators d, c, y and ! take from a mark, a search,
// a sentence or a paragraph. The region itself is worked out with the
// other operator motions (edit/operator_motion.h); the search that finds a
// target is this folder's.
#include <cstdio>

#include "base/scope_guard.h"
#include "edit/operator_motion.h"
#include "linecmd/addresses.h"
#include "linecmd/line_command.h"
#include "linecmd/search.h"
#include "console/message_line.h"
#include "options/option_values.h"

namespace zu {

// Searches never wrap here, and do not change the remembered pattern; an
// empty pattern reads it, as the substitute does.
int operatorSearchTarget(const char* text, std::int16_t& line, std::int16_t& col) {
    char field[COMMAND_FIELD_SIZE];
    extractDelimited(text, field, sizeof field);
    if (field[0] == '\0') {
        if (lastSearchPattern[0] == '\0') {
            showMessage("\x02No previous pattern\x01");
            return -1;
        }
        std::snprintf(field, sizeof field, "%s", lastSearchPattern);
    }
    ScopedValue noWrap(ws, 'n');
    if (!searchText(text[0] == '?' ? -1 : 1, curLine, curLineNo, curCol, field, col, line)) {
        showMessage("\x02Pattern not found\x01");
        return -1;
    }
    return 0;
}

int operatorTarget(const char* text, std::int16_t count, std::int16_t& startLine, std::int16_t& startColumn,
                   std::int16_t& endLine, std::int16_t& endColumn) {
    OperatorRange region{};
    if (targetRegion(text, count, region) == -1) return -1;
    startLine = region.firstLine;
    startColumn = region.firstCol;
    endLine = region.lastLine;
    endColumn = region.lastCol;
    return 0;
}

}  // namespace zu
