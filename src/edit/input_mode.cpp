#include "edit/input_mode.h"

namespace zu {

// Arrives with input mode.
int runInput(char, char, const char*) { return -1; }

// Arrives with input mode.
int openLine(char, std::int16_t) { return -1; }

}  // namespace zu
