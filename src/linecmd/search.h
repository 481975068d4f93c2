// The search commands: / and ? with their repetition by n and N, and
// pattern line addresses. The primitives they search with (and the
// remembered pattern) are search/text_search.h; the regions the operators
// take from a search are edit/operator_motion.h's targetRegion.
#pragma once
#include <cstdint>

#include "search/text_search.h"
#include "shell/command_reentry.h"

namespace zu {

// The / and ? commands: text is the pattern, then (after the next
// unescaped direction character) a suffix, of which a "z" and ".", "-" or
// Return places the window around the line found. text is cut in place.
// Done when the cursor moved to a match, cancelled when there was no
// pattern or no match (a message was shown), failed for a malformed suffix.
CommandResult searchCommand(char directionChar, char* text);

// The message line shows the direction character and the pattern.
void showSearchPattern(char directionChar, const char* pattern);

}  // namespace zu
