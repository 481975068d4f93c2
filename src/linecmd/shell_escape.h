// Shell escapes and memory reports: "!" and "sh" run commands through the
// command interpreter, "he" reports the free heap and "cl" empties the
// registers to give memory back.
#pragma once
#include "base/outcome.h"

namespace zu {

// commandText is everything after the "!" (blanks included), "" for "sh".
Outcome shellEscapeCommand(const char* commandText);
// "he": "Avail heap = " and the free heap in bytes: always done.
Outcome heapReportCommand();
// "cl": every register emptied, undo and "." forgotten: always done.
Outcome clearRegistersCommand();

}  // namespace zu
