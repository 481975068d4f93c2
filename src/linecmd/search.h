// Search: matching a pattern within one line either way, the line-by-line
// search of the buffer with wrap-around, the / and ? commands with their
// repetition by n and N, pattern line addresses, and the targets that the
// operators take from a search, a mark, a sentence or a paragraph.
#pragma once
#include <cstdint>

#include "regex/pattern_program.h"
#include "text/line_list.h"

namespace zu {

constexpr int SEARCH_PATTERN_SIZE = 128;
// The last non-empty pattern searched for, empty at start.
extern char lastSearchPattern[SEARCH_PATTERN_SIZE];
// "/" or "?" of the last search typed; 0 at start, then taken as "/".
extern char lastSearchDirection;

void resetSearch();

// The column where a match of program starts in text, or -1. Direction 1
// looks forward from column and sets length to the match length; direction
// -1 finds the last match that starts at or before column. Every run of the
// matcher takes its own start as the start of the text, so the callers
// apply the "^" rule (see searchText) themselves.
std::int16_t matchInLine(int direction, const char* text, std::int16_t column, PatternProgram* program,
                         std::int16_t& length);

// The line-by-line search from (node, line, column): direction 1 forward,
// -1 backward; 2 and -2 look for sentence ends instead of the pattern. The
// start line is searched after (before) the column, then the other lines
// whole, wrapping round the ends when option ws is on, the start line last.
// A pattern beginning with "^" counts only at column 0. With option ic the
// caller's pattern is lower-cased in place. Returns the node of the line
// found (foundLine, foundColumn set), or null. Ctrl-C stops it.
LineNode* searchText(int direction, LineNode* node, std::int16_t line, std::int16_t column, char* pattern,
                     std::int16_t& foundColumn, std::int16_t& foundLine);

// The / and ? commands: text is the pattern, then (after the next
// unescaped direction character) a suffix, of which a "z" and ".", "-" or
// Return places the window around the line found. text is cut in place.
// 0 when the cursor moved to a match, -2 when there was no pattern or no
// match (a message was shown), -1 for a malformed suffix.
int searchCommand(char directionChar, char* text);

// The message line shows the direction character and the pattern.
void showSearchPattern(char directionChar, const char* pattern);

// For the line-command interpreter: the address "/pat/" or "?pat?" at the
// start of text (the closing delimiter may be missing). Sets line to the
// line of the first match searched forward for "/" and backward for "?"
// from the cursor, with option ws deciding wrap-around; an empty pattern
// takes the last search pattern (none: -1). The remembered pattern is not
// changed.
// Returns the characters used (the pattern and its delimiters), or -1 when
// nothing matches.
int searchAddress(const char* text, std::int16_t& line);

// The region of an operator whose motion begins with "'", the backquote,
// "/", "?", "(", ")" or "}": the earlier of cursor and target is the start,
// the later the end, and the end column is made inclusive. 0, or -1 when
// there is no target ("Pattern not found" for a failed search).
int operatorTarget(const char* text, std::int16_t count, std::int16_t& startLine, std::int16_t& startColumn,
                   std::int16_t& endLine, std::int16_t& endColumn);
// The position that an operator's search motion ("/pat/" or "?pat?") names:
// the match searched from the cursor, never wrapping; an empty pattern
// reads the remembered one, which is never changed. 0, or -1 with "No
// previous pattern" or "Pattern not found" shown.
int operatorSearchTarget(const char* text, std::int16_t& line, std::int16_t& col);

}  // namespace zu
