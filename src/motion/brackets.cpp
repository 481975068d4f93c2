// %: the bracket that matches the one under the cursor, found by searching
// for either bracket of the pair and counting the depth. Brackets inside
// quotes or comments count like any other.
#include <cstring>

#include "base/scope_guard.h"
#include "motion/line_motions.h"
#include "motion/text_objects.h"
#include "options/option_values.h"
#include "search/text_search.h"
#include "text/line_list.h"

namespace zu {

namespace {

struct BracketPair {
    char open;
    char close;
    const char* pattern;
};

const BracketPair BRACKET_PAIRS[] = {{'(', ')', "[()]"}, {'[', ']', "[][]"}, {'{', '}', "[{}]"}};

}  // namespace

Outcome matchBracket() {
    char start = curLine->text[curCol];
    const BracketPair* pair = nullptr;
    for (const BracketPair& candidate : BRACKET_PAIRS)
        if (start != '\0' && (start == candidate.open || start == candidate.close)) pair = &candidate;
    if (!pair) return Outcome::failed;

    ScopedValue magicOn(magic, true);
    ScopedValue noWrap(ws, false);
    int direction = start == pair->open ? 1 : -1;
    LineNode* node = curLine;
    std::int16_t line = curLineNo;
    std::int16_t col = curCol;
    for (int depth = 1; depth > 0;) {
        char pattern[8];
        std::strcpy(pattern, pair->pattern);
        node = searchText(direction, node, line, col, pattern, col, line);
        if (!node) return Outcome::failed;
        depth += node->text[col] == start ? 1 : -1;
    }
    gotoLine(line);
    moveRight(col);
    return Outcome::done;
}

}  // namespace zu
