#include "motion/char_find.h"

namespace zu {

char lastFindCommand = 0;
char lastFindChar = 0;

void resetCharFind() {
    lastFindCommand = 0;
    lastFindChar = 0;
}

// Arrives with the character find, which needs the pattern engine.
std::int16_t findCharTarget(char, char, std::int16_t) { return -1; }

}  // namespace zu
