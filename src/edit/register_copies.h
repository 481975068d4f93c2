// Copies between the unnamed register and the register chosen with the
// register prefix.
#pragma once

#include "base/outcome.h"
#include "edit/registers.h"

namespace zu {

// dest gets its own copy of src's whole chain (or is emptied when src is
// empty). Failed after the heap notice when memory ran out.
[[nodiscard]] Outcome copyRegisterInto(Register* dest, Register* src);
// After a delete or yank stored into the unnamed register: the selected
// register, if any, receives a copy and the selection is cleared. Failed when
// that copy failed; the unnamed register is then emptied and the undo
// record forgotten, for the text can no longer be trusted to both.
[[nodiscard]] Outcome storeToSelected();
// Before a put: the selected register, if any, is copied into the unnamed
// register and the selection cleared. Failed when the selected register
// is empty or the copy failed.
[[nodiscard]] Outcome loadFromSelected();

}  // namespace zu
