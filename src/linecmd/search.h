// The search commands: / and ? with their repetition by n and N, pattern
// line addresses, and the targets that the operators take from a search, a
// mark, a sentence or a paragraph. The primitives they search with (and the
// remembered pattern) are search/text_search.h.
#pragma once
#include <cstdint>

#include "search/text_search.h"

namespace zu {

// The / and ? commands: text is the pattern, then (after the next
// unescaped direction character) a suffix, of which a "z" and ".", "-" or
// Return places the window around the line found. text is cut in place.
// 0 when the cursor moved to a match, -2 when there was no pattern or no
// match (a message was shown), -1 for a malformed suffix.
int searchCommand(char directionChar, char* text);

// The message line shows the direction character and the pattern.
void showSearchPattern(char directionChar, const char* pattern);

// The region of an operator whose motion begins with "'", the backquote,
// "/", "?", "(", ")" or "}": the earlier of cursor and target is the start,
// the later the end, and the end column is made inclusive. 0, or -1 when
// there is no target ("Pattern not found" for a failed search).
int operatorTarget(const char* text, std::int16_t count, std::int16_t& startLine, std::int16_t& startColumn,
                   std::int16_t& endLine, std::int16_t& endColumn);
}  // namespace zu
