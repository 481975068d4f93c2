// The larger text objects: sentences, paragraphs, sections and the bracket
// match. Each target operation finds a place without moving the cursor.
#pragma once
#include <cstdint>

#include "base/outcome.h"
#include "search/sentence_end.h"

namespace zu {

// A line is a paragraph boundary when, after leading blanks, it ends or
// goes on with one of these: full stop (formatter requests), line feed and
// carriage return (blank lines), ^X and form feed.
inline constexpr const char PARAGRAPH_STARTERS[] = {'.', '\n', '\r', 0x18, 0x0C, '\0'};

bool isParagraphBoundary(const char* text);
// The line of the |n|-th paragraph boundary below (n > 0) or above (n < 0)
// the cursor line; lastLineNo + 1 when going down reaches the last line;
// -1 when going up reaches line 0.
std::int16_t paragraphTarget(std::int16_t n);
// The line of the next (dir 1) or previous (dir -1) section start, or -1.
std::int16_t sectionTarget(int dir, const char* sections, std::int16_t n);
// Line and column of the start of the n-th sentence before (cmd "(") or
// after (cmd ")") the cursor; failed only at the very start or end of the
// text.
[[nodiscard]] Outcome sentenceTarget(char cmd, std::int16_t n, std::int16_t& line, std::int16_t& col);
// Moves to the bracket matching the one under the cursor.
Outcome matchBracket();

}  // namespace zu
