// The one file the program may be half-way through making: the new text of
// a write, before it takes the target's name. If the program is ended in
// that window (hangup, terminate, a fatal error), the way out removes it, so
// no hidden partial file is left beside the user's.
#pragma once

namespace zu {

// Remembers name as the file being made (a copy is kept; a name too long to
// keep is not remembered, and the caller's own clean-up still runs).
void notePartialFile(const char* name);
// The file is finished or already removed: nothing to clean up any more.
void forgetPartialFile();
// Removes the remembered file, if any. Async-signal-safe: only unlink.
void removePartialFile();

}  // namespace zu
