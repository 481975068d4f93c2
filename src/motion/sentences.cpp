// Sentences: a sentence ends at a full stop, question or exclamation mark,
// with any closing characters after it, followed by two spaces or by
// nothing but blanks to the end of the line. ( and ) go to the start of a
// sentence: the first non-blank after such an end.
#include <cstring>

#include "base/scope_guard.h"
#include "motion/line_motions.h"
#include "motion/text_objects.h"
#include "options/option_values.h"
#include "search/text_search.h"
#include "text/line_list.h"
#include "text/text_view.h"

namespace zu {

namespace {

struct Position {
    LineNode* node;
    std::int16_t line;
    std::int16_t col;
};

Position lastCharacterOfText() {
    LineNode* node = tailNode->prev;
    return {node, lastLineNo, lastIndexOf(node->text)};
}

bool atOrAfter(const Position& a, const Position& b) { return a.line > b.line || (a.line == b.line && a.col >= b.col); }

}  // namespace

Outcome sentenceTarget(char cmd, std::int16_t n, std::int16_t& line, std::int16_t& col) {
    bool back = cmd == '(';
    Position last = lastCharacterOfText();
    if (!back && curLineNo == last.line && curCol >= last.col) return Outcome::failed;
    if (back && curLineNo == 0 && curCol == 0) return Outcome::failed;

    ScopedValue noWrap(ws, false);
    ScopedValue magicOn(magic, true);
    // A sentence starts at its first non-blank, which may be a mark that
    // joins the blank before it: the target is then that whole character.
    auto result = [&](const Position& at) {
        line = at.line;
        col = unitStartIndex(at.node->text, at.col);
        return Outcome::done;
    };

    Position p{curLine, curLineNo, curCol};
    Position start = p;
    char noPattern[1] = "";
    for (std::int16_t counted = 0; counted < n;) {
        Position end{};
        end.node =
            searchText(back ? -1 : 1, p.node, p.line, p.col, noPattern, end.col, end.line, SearchFor::sentenceEnd);
        if (!end.node) return result(back ? Position{headNode->next, 0, 0} : last);

        char nonBlank[] = "[^ \t]";
        start.node = searchText(1, end.node, end.line, end.col, nonBlank, start.col, start.line);
        if (!start.node) {
            if (!back) return result(last);
            start = last;
        }

        Position next;
        if (back && atOrAfter(start, p)) {
            // p was at or before the start of this sentence: look again
            // from just before its end.
            if (end.col > 0) {
                next = {end.node, end.line, static_cast<std::int16_t>(end.col - 1)};
            } else if (end.line > 0) {
                LineNode* before = end.node->prev;
                next = {before, static_cast<std::int16_t>(end.line - 1),
                        static_cast<std::int16_t>(std::strcspn(before->text, "\n"))};
            } else {
                return result({headNode->next, 0, 0});
            }
        } else {
            // A start fewer than three columns after the end on its own
            // line is no real sentence break.
            bool closeBehind = start.line == end.line && start.col - end.col < 3;
            if (!closeBehind) ++counted;
            next = back ? end : start;
        }
        // Every step moves p strictly the motion's way, so the motion
        // ends: the text has only so many positions.
        if (back ? atOrAfter(next, p) : atOrAfter(p, next)) return Outcome::failed;
        p = next;
    }
    return result(start);
}

}  // namespace zu
