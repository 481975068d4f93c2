// The search primitives that motions, operators and the line commands
// search with: matching a pattern within one line either way, the
// line-by-line search of the buffer with wrap-around, the remembered
// pattern, and the target an operator's search motion names.
#pragma once
#include <cstdint>

#include "base/outcome.h"
#include "regex/pattern_program.h"
#include "search/search_state.h"
#include "text/line_list.h"

namespace zu {

// The last non-empty pattern searched for, empty at start.
inline auto& lastSearchPattern = searchLayerState.lastSearchPattern;
// "/" or "?" of the last search typed; 0 at start, then taken as "/".
inline char& lastSearchDirection = searchLayerState.lastSearchDirection;

// The column where a match of program starts in text, or -1. Direction 1
// looks forward from column and sets length to the match length; direction
// -1 finds the last match that starts at or before column. Every run of the
// matcher takes its own start as the start of the text, so the callers
// apply the "^" rule (see searchText) themselves.
std::int16_t matchInLine(int direction, const char* text, std::int16_t column, PatternProgram* program,
                         std::int16_t& length);
// matchInLine forward, for a caller that knows the text's length (a line
// matched again and again as it is worked on).
std::int16_t matchForward(const char* text, std::size_t textLength, std::int16_t column, PatternProgram* program,
                          std::int16_t& length);

// What a line-by-line search looks for: the pattern, or sentence ends
// (the pattern is then not read).
enum class SearchFor : char { pattern, sentenceEnd };

// The line-by-line search from (node, line, column): direction 1 forward,
// -1 backward. The start line is searched after (before) the column, then the other lines
// whole, wrapping round the ends when option ws is on, the start line last.
// A pattern beginning with "^" counts only at column 0. With option ic the
// caller's pattern is lower-cased in place. Returns the node of the line
// found (foundLine, foundColumn set), or null. Ctrl-C stops it.
LineNode* searchText(int direction, LineNode* node, std::int16_t line, std::int16_t column, char* pattern,
                     std::int16_t& foundColumn, std::int16_t& foundLine, SearchFor target = SearchFor::pattern);

// The position that an operator's search motion ("/pat/" or "?pat?") names:
// the match searched from the cursor, never wrapping; an empty pattern
// reads the remembered one, which is never changed. Failed with "No
// previous pattern" or "Pattern not found" shown.
[[nodiscard]] Outcome operatorSearchTarget(const char* text, std::int16_t& line, std::int16_t& col);

}  // namespace zu
