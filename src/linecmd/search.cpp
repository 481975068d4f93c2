#include "linecmd/search.h"

#include <cstdio>
#include <cstring>

#include "linecmd/addresses.h"
#include "linecmd/line_command.h"
#include "linecmd/pattern_dialect.h"
#include "motion/line_motions.h"
#include "motion/text_objects.h"
#include "platform/break_signal.h"
#include "console/message_line.h"
#include "screen/window.h"
#include "shell/dispatcher.h"
#include "options/option_values.h"
#include "text/text_helpers.h"

namespace zu {

char lastSearchPattern[SEARCH_PATTERN_SIZE] = "";
char lastSearchDirection = 0;

void resetSearch() {
    lastSearchPattern[0] = '\0';
    lastSearchDirection = 0;
}

std::int16_t matchInLine(int direction, const char* text, std::int16_t column, PatternProgram* program,
                         std::int16_t& length) {
    length = 0;
    if (column < 0) return -1;
    std::size_t textLength = std::strlen(text);
    if (direction > 0) {
        if (static_cast<std::size_t>(column) > textLength) return -1;
        if (!execRegex(program, text + column)) return -1;
        length = static_cast<std::int16_t>(program->matchEnd[0] - program->matchStart[0]);
        return static_cast<std::int16_t>(program->matchStart[0] - text);
    }
    // Backward: the leftmost match first, then again from one character
    // past each match kept, as long as the next one still starts at or
    // before the column.
    if (!execRegex(program, text)) return -1;
    const char* kept = program->matchStart[0];
    if (kept - text > column) return -1;
    std::int16_t keptLength = static_cast<std::int16_t>(program->matchEnd[0] - kept);
    while (*kept != '\0' && execRegex(program, kept + 1) && program->matchStart[0] - text <= column) {
        kept = program->matchStart[0];
        keptLength = static_cast<std::int16_t>(program->matchEnd[0] - kept);
    }
    length = keptLength;
    return static_cast<std::int16_t>(kept - text);
}

namespace {

// matchInLine with the "^" rule: a pattern that begins with "^" counts
// only at column 0, and backward it is tried once, on the whole line.
std::int16_t matchCounted(int direction, const char* text, std::int16_t column, PatternProgram* program,
                          bool anchored) {
    std::int16_t length;
    if (!anchored) return matchInLine(direction, text, column, program, length);
    if (column < 0) return -1;
    if (direction > 0) return column == 0 ? matchInLine(1, text, 0, program, length) : -1;
    return execRegex(program, text) ? 0 : -1;
}

LineNode* neighbour(LineNode* node, int step, std::int16_t& lineNo) {
    if (step > 0) {
        node = node->next;
        ++lineNo;
        if (node == tailNode) {
            if (ws != 'y') return nullptr;
            node = headNode->next;
            lineNo = 0;
        }
    } else {
        node = node->prev;
        --lineNo;
        if (node == headNode) {
            if (ws != 'y') return nullptr;
            node = tailNode->prev;
            lineNo = lastLineNo;
        }
    }
    return node;
}

}  // namespace

LineNode* searchText(int direction, LineNode* node, std::int16_t line, std::int16_t column, char* pattern,
                     std::int16_t& foundColumn, std::int16_t& foundLine) {
    bool sentences = direction == 2 || direction == -2;
    int step = direction > 0 ? 1 : -1;
    CompiledPattern compiled;
    bool anchored = false;
    if (!sentences) {
        if (ic == 'y') convertCase(pattern, 'l');
        // Compiled before anything is searched, so that a faulty pattern is
        // reported even when no line is left to search.
        compiled.program = compilePattern(pattern);
        anchored = anchoredAtLineStart(pattern);
    }

    auto found = [&](std::int16_t col, std::int16_t lineNo) {
        foundColumn = col;
        foundLine = lineNo;
    };

    // The start line, after or before the cursor column.
    std::int16_t last = lastIndexOf(node->text);
    if ((step > 0 && column < last) || (step < 0 && column > 0)) {
        std::int16_t col;
        std::int16_t from = static_cast<std::int16_t>(column + step);
        if (sentences)
            col = sentenceEndInLine(step, matchCopy(node->text), from);
        else
            col = matchCounted(step, matchCopyFolded(node->text), from, compiled.program, anchored);
        if (col >= 0) {
            found(col, line);
            return node;
        }
    }

    // Every other line whole, and the start line again last of all when
    // the search wraps round.
    LineNode* current = node;
    std::int16_t lineNo = line;
    for (std::int32_t visited = 0; visited <= lastLineNo; ++visited) {
        pollBreak();
        current = neighbour(current, step, lineNo);
        if (!current) return nullptr;
        std::int16_t col;
        if (sentences) {
            const char* text = current->text;
            std::int16_t from = step > 0 ? 0 : static_cast<std::int16_t>(std::strcspn(text, "\n"));
            col = sentenceEndInLine(step, text, from);
        } else {
            const char* copy = matchCopyFolded(current->text);
            std::int16_t from = step > 0 ? 0 : lastIndexOf(current->text);
            col = matchCounted(step, copy, from, compiled.program, anchored);
        }
        if (col >= 0) {
            found(col, lineNo);
            return current;
        }
    }
    return nullptr;
}

void showSearchPattern(char directionChar, const char* pattern) {
    const char shown[] = {directionChar, '\0'};
    showMessage(joinPieces(nullptr, 2, shown, pattern));
}

namespace {

// Where the pattern of a search text ends: the first direction character
// after the first position that has no backslash before it.
char* patternEnd(char directionChar, char* text) {
    if (text[0] == '\0') return nullptr;
    for (char* p = text + 1; *p; ++p)
        if (*p == directionChar && p[-1] != '\\') return p;
    return nullptr;
}

bool placesWindow(char c) { return c == '.' || c == '-' || c == '\r'; }

}  // namespace

int searchCommand(char directionChar, char* text) {
    char* cut = patternEnd(directionChar, text);
    const char* suffix = nullptr;
    if (cut) {
        *cut = '\0';
        suffix = cut + 1;
    }

    char pattern[SEARCH_PATTERN_SIZE];
    if (text[0] != '\0') {
        std::snprintf(lastSearchPattern, sizeof lastSearchPattern, "%s", text);
    } else if (lastSearchPattern[0] != '\0') {
        showSearchPattern(directionChar, lastSearchPattern);
    } else {
        showMessage("\x02No previous pattern\x01");
        return -2;
    }
    std::snprintf(pattern, sizeof pattern, "%s", text[0] != '\0' ? text : lastSearchPattern);

    std::int16_t foundColumn = 0;
    std::int16_t foundLine = 0;
    int direction = directionChar == '/' ? 1 : -1;
    if (!searchText(direction, curLine, curLineNo, curCol, pattern, foundColumn, foundLine)) {
        showMessage("\x02Pattern not found\x01");
        return -2;
    }

    if (suffix && suffix[0] == 'z') {
        char placement = suffix[1] == '\0' ? '\r' : suffix[1];
        if (!placesWindow(placement)) {
            returnToTextCursor();
            return -1;
        }
        char command[16];
        std::snprintf(command, sizeof command, "%dz%c", foundLine + 1, placement);
        dispatchCommand(command);
        return 0;
    }
    gotoLine(foundLine);
    moveRight(foundColumn);
    return 0;
}

int searchAddress(const char* text, std::int16_t& line) {
    char field[COMMAND_FIELD_SIZE];
    int closing = extractDelimited(text, field, sizeof field);
    if (field[0] == '\0') {
        if (lastSearchPattern[0] == '\0') return -1;
        std::snprintf(field, sizeof field, "%s", lastSearchPattern);
    }
    std::int16_t foundColumn = 0;
    std::int16_t foundLine = 0;
    int direction = text[0] == '?' ? -1 : 1;
    if (!searchText(direction, curLine, curLineNo, curCol, field, foundColumn, foundLine)) return -1;
    line = foundLine;
    return text[closing] == '\0' ? closing : closing + 1;
}

}  // namespace zu
