// The search primitives: a match within one line either way, the
// line-by-line search of the buffer with wrap-around, the remembered
// pattern, and the target an operator's search motion names.
#include "search/text_search.h"

#include <cstdio>
#include <cstring>

#include "base/scope_guard.h"
#include "console/message_line.h"
#include "options/option_values.h"
#include "platform/break_signal.h"
#include "regex/pattern_characters.h"
#include "search/pattern_dialect.h"
#include "search/sentence_end.h"
#include "text/text_helpers.h"
#include "text/text_view.h"

namespace zu {

namespace {

// Where the next run of the matcher starts after a match that began at
// position: a program that reads by characters must start at one.
const char* afterCharacter(const PatternProgram* program, const char* position) {
    return position + (program->byCharacters ? characterLength(position) : 1);
}

}  // namespace

std::int16_t matchInLine(int direction, const char* text, std::int16_t column, PatternProgram* program,
                         std::int16_t& length) {
    length = 0;
    if (column < 0) return -1;
    if (direction > 0) return matchForward(text, std::strlen(text), column, program, length);
    // Backward: the leftmost match first, then again from one character
    // past each match kept, as long as the next one still starts at or
    // before the column.
    if (!execRegex(program, text)) return -1;
    const char* kept = program->matchStart[0];
    if (kept - text > column) return -1;
    std::int16_t keptLength = static_cast<std::int16_t>(program->matchEnd[0] - kept);
    while (*kept != '\0' && execRegex(program, afterCharacter(program, kept)) &&
           program->matchStart[0] - text <= column) {
        kept = program->matchStart[0];
        keptLength = static_cast<std::int16_t>(program->matchEnd[0] - kept);
    }
    length = keptLength;
    return static_cast<std::int16_t>(kept - text);
}

std::int16_t matchForward(const char* text, std::size_t textLength, std::int16_t column, PatternProgram* program,
                          std::int16_t& length) {
    length = 0;
    if (column < 0 || static_cast<std::size_t>(column) > textLength) return -1;
    if (!execRegex(program, text + column)) return -1;
    length = static_cast<std::int16_t>(program->matchEnd[0] - program->matchStart[0]);
    return static_cast<std::int16_t>(program->matchStart[0] - text);
}

namespace {

// matchInLine with the "^" rule: a match of a pattern that begins with
// "^" counts only at column 0, and backward it is tried once, on the
// whole line. Only the first alternative need be anchored ("^a|b$"), so
// the leftmost match can lie further on; then nothing in the line counts.
std::int16_t matchCounted(int direction, const char* text, std::int16_t column, PatternProgram* program,
                          bool anchored) {
    std::int16_t length;
    if (!anchored) return matchInLine(direction, text, column, program, length);
    if (column < 0 || (direction > 0 && column > 0)) return -1;
    return matchInLine(1, text, 0, program, length) == 0 ? 0 : -1;
}

LineNode* neighbour(LineNode* node, int step, std::int16_t& lineNo) {
    if (step > 0) {
        node = node->next;
        ++lineNo;
        if (node == tailNode) {
            if (!ws) return nullptr;
            node = headNode->next;
            lineNo = 0;
        }
    } else {
        node = node->prev;
        --lineNo;
        if (node == headNode) {
            if (!ws) return nullptr;
            node = tailNode->prev;
            lineNo = lastLineNo;
        }
    }
    return node;
}

}  // namespace

LineNode* searchText(int direction, LineNode* node, std::int16_t line, std::int16_t column, char* pattern,
                     std::int16_t& foundColumn, std::int16_t& foundLine, SearchFor target) {
    bool sentences = target == SearchFor::sentenceEnd;
    int step = direction > 0 ? 1 : -1;
    CompiledPattern compiled;
    bool anchored = false;
    if (!sentences) {
        if (ic) convertCase(pattern, LetterCase::lower);
        // Compiled before anything is searched, so that a faulty pattern is
        // reported even when no line is left to search.
        compiled.program = compilePattern(pattern);
        anchored = anchoredAtLineStart(pattern);
    }

    auto found = [&](std::int16_t col, std::int16_t lineNo) {
        foundColumn = col;
        foundLine = lineNo;
    };

    // The start line, after or before the cursor column: forward from the
    // next character the cursor can stand on, so that a match the cursor
    // was put on is passed over even when it began inside what the cursor
    // stands on (a mark that joins the character before it).
    std::int16_t last = lastIndexOf(node->text);
    if ((step > 0 && column < last) || (step < 0 && column > 0)) {
        std::int16_t col;
        std::int16_t from = step > 0 ? nextUnitIndex(node->text, column) : static_cast<std::int16_t>(column - 1);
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

// Searches never wrap here, and do not change the remembered pattern; an
// empty pattern reads it, as the substitute does.
Outcome operatorSearchTarget(const char* text, std::int16_t& line, std::int16_t& col) {
    char field[SEARCH_PATTERN_SIZE];
    extractDelimited(text, field, sizeof field);
    if (field[0] == '\0') {
        if (lastSearchPattern[0] == '\0') {
            showMessage(CODE_HIGHLIGHT "No previous pattern" CODE_NORMAL);
            return Outcome::failed;
        }
        std::snprintf(field, sizeof field, "%s", lastSearchPattern);
    }
    ScopedValue noWrap(ws, false);
    if (!searchText(text[0] == '?' ? -1 : 1, curLine, curLineNo, curCol, field, col, line)) {
        showMessage(CODE_HIGHLIGHT "Pattern not found" CODE_NORMAL);
        return Outcome::failed;
    }
    return Outcome::done;
}

}  // namespace zu
