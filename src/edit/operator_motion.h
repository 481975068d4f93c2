// A motion gives a range; an operator acts on it. The motions that the
// operators (d, y, c, and those built on them) read after the operator letter
// are turned here, in one place, into the range of text they cover; each
// operator then only decides what to do with that range, and keeps its own
// exceptions beside it.
#pragma once
#include <cstdint>
#include "base/outcome.h"
#include "edit/registers.h"

namespace zu {

// A range of the buffer, both ends included.
struct OperatorRange {
    std::int16_t firstLine;
    std::int16_t firstCol;  // -1 for whole lines
    std::int16_t lastLine;
    std::int16_t lastCol;   // WHOLE_LINE for whole lines; may lie past the
                            // line's text for a count of characters, which
                            // each operator cuts or refuses in its own way.
                            // In the character view a byte of the last
                            // character (its first, from most motions):
                            // the range takes that character whole
    TextShape shape;
    char motion;            // the motion character the range came from
};

// The motions given as a count of their own or by moving the cursor back
// first (digits, j, k, h, b, B): applyCountedMotion (edit/delete.h) turns
// them into a count and a one-letter motion and runs the operator again.
bool isCountedMotion(const char* motion);
// The motions whose range ends at a position found elsewhere: a mark ("'"
// by line, the backquote by position), a search ("/", "?"), a sentence
// ("(", ")") or a paragraph ("}").
bool isTargetMotion(char motion);
// The word motions w, e, W and E.
bool isWordMotion(char motion);

// The range of motion (the text after operator letter op) with count, from
// the cursor:
//   op's own letter  count whole lines from the cursor line (dd, yy)
//   G                whole lines from the cursor line to the last one
//   l                count characters from the cursor
//   $                the cursor character to the line's last one
//   0                column 0 through the cursor character
//   w e W E          the cursor character up to the word target (w, W:
//                    the character before it; e, E: the target itself)
//   f t F T + char   between the cursor and the found character, both in
//   ' + mark         whole lines from the cursor line to the mark's line
//   ` / ? ( ) }      the region of targetRegion
// For the forms within the cursor line the cursor is left on the range's
// first character (0 and a find backwards move it), as every operator
// wants it; for the targets and the whole lines it stays where it was,
// for the operators differ there. Failed for no target or no such motion
// (the counted motions included).
[[nodiscard]] Outcome motionRange(std::int16_t count, const char* motion, char op, OperatorRange& range);

// Who the region of a target is for. For the character operators (d, y,
// c) a far end at column 0 of a later line (a search match, a mark
// position, the cursor) ends the region at the end of the line before, so
// that line keeps its first character. An operator on whole lines (the
// filter) takes every line from the start line through the end line.
enum class TargetEnd : char { characters, wholeLines };

// The region between the cursor and the target of a target motion ("'",
// the backquote, "/", "?", "(", ")" or "}"), the earlier of the two first;
// the far end is made inclusive (the target character itself is not part
// of it). Columns as found, shaped as characters. The character operators
// get it through motionRange, the filter directly. Failed when there is
// no target ("Pattern not found" for a failed search).
[[nodiscard]] Outcome targetRegion(const char* motion, std::int16_t count, OperatorRange& range,
                 TargetEnd end = TargetEnd::characters);

}  // namespace zu
