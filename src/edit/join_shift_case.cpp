#include "edit/join_shift_case.h"

namespace zu {

// Arrives with join.
int joinLines() { return -1; }

// Arrives with the shift operators, which need substitute.
int shiftLines(char, const char*, std::int16_t) { return -1; }

// Arrives with the case toggle.
int toggleCase() { return -1; }

}  // namespace zu
