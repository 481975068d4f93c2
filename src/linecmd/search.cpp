#include "linecmd/search.h"

namespace zu {

char lastSearchPattern[SEARCH_PATTERN_SIZE] = "";
char lastSearchDirection = 0;

void resetSearch() {
    lastSearchPattern[0] = '\0';
    lastSearchDirection = 0;
}

// Arrives with the search, which needs the pattern engine.
int searchCommand(char, char*) { return -1; }

}  // namespace zu
