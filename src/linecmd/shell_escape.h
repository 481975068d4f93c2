// Shell escapes and memory reports: "!" and "sh" run commands through the
// command interpreter, "he" reports the free heap and "cl" empties the
// registers to give memory back.
#pragma once

namespace zu {

// commandText is everything after the "!" (blanks included), "" for "sh".
// 0 or -1.
int shellEscapeCommand(const char* commandText);
// "he": "Avail heap = " and the free heap in bytes. 0.
int heapReportCommand();
// "cl": every register emptied, undo and "." forgotten. 0.
int clearRegistersCommand();

}  // namespace zu
