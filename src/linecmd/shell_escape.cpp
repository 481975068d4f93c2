#include "linecmd/shell_escape.h"

namespace zu {

// Arrive with the shell escapes and memory reports.
int shellEscapeCommand(const char*) { return -1; }
int heapReportCommand() { return -1; }
int clearRegistersCommand() { return -1; }

}  // namespace zu
