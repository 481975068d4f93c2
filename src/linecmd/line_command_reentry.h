// Re-entry of the line-command interpreter: editing operations carry out
// some of their work as line commands run on their own behalf (undo's
// steps among them). The editing layer sits below the line commands and
// reaches the interpreter only through this header, which declares nothing
// else.
#pragma once
#include <cstdint>

namespace zu {

// True while an editing operation runs line commands on its own behalf;
// such commands skip their undo save and their count message.
// (A reference into linecmdLayerState, defined in line_command.cpp: this
// header names no other header of the project, so it cannot bind it here.)
extern bool& internalEdit;

// Done or failed (base/outcome.h names the two: this header names no
// other header, so the result is declared here without them).
enum class Outcome : char;

// Runs one line command: an optional range, an optional global pattern,
// the command word and its arguments. The text is copied first, so the
// caller's text is never changed. Failed when the command fails (a bare
// range: when there is no such line).
Outcome runLineCommand(const char* text);

}  // namespace zu
