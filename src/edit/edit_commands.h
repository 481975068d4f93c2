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

}  // namespace zu
