// The targets that the operators d, c, y and ! take from a mark, a search,
// a sentence or a paragraph, turned into an inclusive region.
#include <cstdio>

#include "edit/registers.h"
#include "linecmd/addresses.h"
#include "linecmd/line_command.h"
#include "linecmd/option_guard.h"
#include "linecmd/search.h"
#include "motion/line_motions.h"
#include "motion/marks.h"
#include "motion/text_objects.h"
#include "screen/message_line.h"
#include "shell/options.h"

namespace zu {

namespace {

// A column of 1 to 536 names the character just after the region.
constexpr std::int16_t LAST_EXCLUSIVE_COLUMN = 536;

int markTarget(char name, std::int16_t& line, std::int16_t& col) {
    if (name < 'a' || name > 'z') return -1;
    line = markedLine(name);
    col = markedColumn(name);
    if (line < 0 || col < 0 || line > lastLineNo) return -1;
    // A mark outlives edits that shortened its line; its column is kept
    // within the line so the region cannot reach past the text.
    std::int16_t end = static_cast<std::int16_t>(lastIndexOf(nodeAtLine(line)->text) + 1);
    if (col > end) col = end;
    return 0;
}

// Searches never wrap here, and do not change the remembered pattern; an
// empty pattern reads it, as the substitute does.
int searchTarget(const char* text, std::int16_t& line, std::int16_t& col) {
    char field[COMMAND_FIELD_SIZE];
    extractDelimited(text, field, sizeof field);
    if (field[0] == '\0') {
        if (lastSearchPattern[0] == '\0') {
            showMessage("\x02No previous pattern\x01");
            return -1;
        }
        std::snprintf(field, sizeof field, "%s", lastSearchPattern);
    }
    OptionGuard noWrap(ws, 'n');
    if (!searchText(text[0] == '?' ? -1 : 1, curLine, curLineNo, curCol, field, col, line)) {
        showMessage("\x02Pattern not found\x01");
        return -1;
    }
    return 0;
}

}  // namespace

int operatorTarget(const char* text, std::int16_t count, std::int16_t& startLine, std::int16_t& startColumn,
                   std::int16_t& endLine, std::int16_t& endColumn) {
    std::int16_t line = 0;
    std::int16_t col = 0;
    char kind = text[0];
    switch (kind) {
    case '\'':
    case '`':
        if (markTarget(text[1], line, col) == -1) return -1;
        break;
    case '/':
    case '?':
        if (searchTarget(text, line, col) == -1) return -1;
        break;
    case '(':
    case ')':
        if (sentenceTarget(kind, count, line, col) == -1) return -1;
        // The start of a sentence on a later line: the region ends with
        // the line before it.
        if (kind == ')' && col == 0 && line > curLineNo) {
            --line;
            col = WHOLE_LINE;
        }
        break;
    case '}':
        line = paragraphTarget(count);
        if (line == -1) return -1;
        col = WHOLE_LINE;
        break;
    default:
        return -1;
    }

    bool targetFirst = line < curLineNo || (line == curLineNo && col < curCol);
    startLine = targetFirst ? line : curLineNo;
    startColumn = targetFirst ? col : curCol;
    endLine = targetFirst ? curLineNo : line;
    endColumn = targetFirst ? curCol : col;

    // The character at the far end is not part of the region.
    if (endColumn < 0) {
        --endLine;
        endColumn = WHOLE_LINE;
    } else if (endColumn >= 1 && endColumn <= LAST_EXCLUSIVE_COLUMN) {
        --endColumn;
    }
    // Nor is the character at column 0 of a later line that a search or a
    // mark position reaches: the region stops at the end of the line
    // before, as it does for a sentence.
    if ((kind == '/' || kind == '?' || kind == '`') && endColumn == 0 && endLine > startLine) {
        --endLine;
        endColumn = WHOLE_LINE;
    }
    // Within one line "to the end of the line" is its last character, so
    // the region never reaches past the text.
    if (endLine == startLine && endColumn == WHOLE_LINE && kind != '\'') {
        LineNode* node = nodeAtLine(endLine);
        if (node) endColumn = lastIndexOf(node->text);
    }
    return 0;
}

}  // namespace zu
