#include "edit/undo.h"

namespace zu {

// Arrives with undo.
int undoLastChange() { return -1; }

// Arrives with undo.
int replaceLinesFromRegister(std::int16_t, std::int16_t) { return -1; }

}  // namespace zu
