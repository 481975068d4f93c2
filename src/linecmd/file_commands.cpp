#include "linecmd/file_commands.h"

namespace zu {

// Arrives with the file commands.
int switchToAlternateFile() { return -1; }

}  // namespace zu
