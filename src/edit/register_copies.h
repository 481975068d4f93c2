// Copies between the unnamed register and the register chosen with the
// register prefix.
#pragma once

namespace zu {

// Before a put: the selected register, if any, is copied into the unnamed
// register and the selection cleared. 0, or -1 when the selected register
// is empty or the copy failed.
int loadFromSelected();

}  // namespace zu
