#include "edit/register_copies.h"

namespace zu {

// Arrives with the register copies that yank and put need.
int loadFromSelected() { return -1; }

}  // namespace zu
