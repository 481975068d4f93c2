// Commands that the editing operations carry out through the dispatcher,
// as the command loop would hand them over.
#pragma once
#include <cstdint>

namespace zu {

// Dispatches the decimal count followed by text ("3" and "dl" give "3dl").
int dispatchCountedCommand(int count, const char* text);
// Dispatches text while saveToRegister is 'n', so that nothing the command
// runs replaces the unnamed register.
int dispatchKeepingRegister(const char* text);
// An operator over a character find: motion is f, t, F or T with its
// character; the cursor goes to the nearer end and charCommand ("dl" or
// "yl") runs over the characters between, both ends included.
int operateToFoundChar(std::int16_t count, const char* motion, const char* charCommand);

}  // namespace zu
