// Join (J), shift (< and >) and case toggle (~).
#pragma once
#include <cstdint>

namespace zu {

// Joins the cursor line with the next: 0 or -1.
int joinLines();
// op '<' or '>'; motion is the text after the operator. 0 or -1.
int shiftLines(char op, const char* motion, std::int16_t count);
// Switches the case of the letter under the cursor and moves right: 0.
int toggleCase();

}  // namespace zu
