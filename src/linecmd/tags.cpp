#include "linecmd/tags.h"

namespace zu {

// Arrives with the tags.
int tagCommand(const char*, const char*) { return -1; }

}  // namespace zu
