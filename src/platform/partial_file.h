// The files the program may be half-way through making, or holds only for
// the length of one command: the new text of a write, before it takes the
// target's name, and the two files a filter passes lines through. If the
// program is ended while one exists (hangup, terminate, a fatal error), the
// way out removes it, so nothing hidden is left beside the user's files or
// in the temporary directory.
#pragma once

namespace zu {

// Remembers name as the file a write is making (a copy is kept; a name too
// long to keep is not remembered, and the caller's own clean-up still runs).
void notePartialFile(const char* name);
// The write's file is finished or already removed: nothing to clean up.
void forgetPartialFile();

// Further files to remove on the way out, beside the write's: the slot the
// name is kept in, or -1 when every slot is taken or the name is too long
// (the caller's own clean-up still runs). There are few slots: they are
// for files that exist during one command only.
int noteScratchFile(const char* name);
// The file of slot is removed or kept by the caller from now on. True when
// the slot still held it, false when the way out has already removed it
// (or slot is -1).
bool forgetScratchFile(int slot);

// Removes every remembered file. Async-signal-safe: only unlink.
void removePartialFile();

}  // namespace zu
