// Commands that the editing operations carry out through the dispatcher,
// as the command loop would hand them over.
#pragma once

namespace zu {

// Dispatches text while saveToRegister is 'n', so that nothing the command
// runs replaces the unnamed register.
int dispatchKeepingRegister(const char* text);

}  // namespace zu
