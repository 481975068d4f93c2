// @ and @@: a register's text run as keys.
#pragma once
#include "base/outcome.h"

namespace zu {

// Puts the text of register letter ("@" the one run last) into the map
// feed, its lines joined without their newlines; failed for no such
// register or an empty one.
Outcome runRegisterMacro(char letter);

}  // namespace zu
