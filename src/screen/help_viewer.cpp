#include "screen/help_viewer.h"

namespace zu {

// Arrives with the help viewer.
int helpViewer() { return -1; }

}  // namespace zu
