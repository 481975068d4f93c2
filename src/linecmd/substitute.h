// Substitute and global.
#pragma once

namespace zu {

constexpr int REPEAT_SUBSTITUTE_SIZE = 80;
// The last substitute command without its range, which & runs again;
// empty at start.
extern char repeatSubstituteText[REPEAT_SUBSTITUTE_SIZE];

void resetSubstitute();

}  // namespace zu
