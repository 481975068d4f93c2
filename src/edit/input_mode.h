// Input mode: one run of typed text, started by a, A, i, I, o, O, R, r and
// the change commands, put into the text list in one step at its end.
#pragma once
#include <cstdint>

namespace zu {

// mode 'a' append, 'i' insert, 'R' replace; source 'k' the keyboard or 's'
// the characters of text (which ends with Escape). Always 0.
int runInput(char mode, char source, const char* text);
// The o and O commands; lineNo is the cursor line when the command was
// typed.
int openLine(char command, std::int16_t lineNo);

}  // namespace zu
