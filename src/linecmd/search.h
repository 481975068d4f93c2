// Search: the / and ? commands and their repetition with n and N.
#pragma once
#include <cstdint>

namespace zu {

constexpr int SEARCH_PATTERN_SIZE = 128;
// The last non-empty pattern searched for, empty at start.
extern char lastSearchPattern[SEARCH_PATTERN_SIZE];
// "/" or "?" of the last search typed; 0 at start, then taken as "/".
extern char lastSearchDirection;

void resetSearch();

// 0 when the cursor moved to a match, -2 when there was no pattern or no
// match (a message was shown), -1 for a malformed suffix. text is the
// pattern and anything after its closing direction character; it is cut
// in place.
int searchCommand(char directionChar, char* text);

}  // namespace zu
