// @ and @@: a register's text run as keys.
#pragma once

namespace zu {

// Puts the text of register letter ("@" the one run last) into the map
// feed, its lines joined without their newlines; 0, or -1 for no such
// register or an empty one.
int runRegisterMacro(char letter);

}  // namespace zu
