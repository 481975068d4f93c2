#include "linecmd/substitute.h"

namespace zu {

char repeatSubstituteText[REPEAT_SUBSTITUTE_SIZE] = "";

// The substitute command arrives with the pattern engine; until then
// there is nothing for & to repeat.
void resetSubstitute() { repeatSubstituteText[0] = '\0'; }

}  // namespace zu
