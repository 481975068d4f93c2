// The file the program may be half-way through making: the new text of a
// write, before it takes the target's name. If the program is ended while
// it exists (hangup, terminate, a fatal error), the way out removes it, so
// nothing hidden is left beside the user's files. (The filter's files need
// no such care: their names are gone as soon as they are open,
// platform/process.h.)
//
// And the user's own file while a write changes it where it is: the way
// out leaves it as it was before the write, never half old and half new.
#pragma once

namespace zu {

// Remembers name as the file a write is making (a copy is kept; a name too
// long to keep is not remembered, and the caller's own clean-up still runs).
void notePartialFile(const char* name);
// The write's file is finished or already removed: nothing to clean up.
void forgetPartialFile();

// The plain file target is about to be rewritten where it is, and copy
// holds the whole of its old text (the copy's times are the file's). Until
// forgotten, the way out puts that text back into target, with the
// permission bits mode and the copy's times, and removes the copy; where
// it cannot, it leaves the copy and names it on standard error. False
// (nothing noted) when a name is too long to keep.
bool noteRewriteInPlace(const char* target, const char* copy, unsigned mode);
// The plain file target is being appended to from length bytes on (made
// set: the append made it). Until forgotten, the way out cuts it back to
// length, or removes it when the append made it. False (nothing noted)
// when the name is too long to keep.
bool noteAppend(const char* target, long long length, bool made);
// The change is complete, or undone by the caller: the file is left alone.
void forgetChangeInPlace();

// Puts back the file a write was changing where it is, then removes the
// write's file if one is remembered. Async-signal-safe: only open, read,
// write, poll, ftruncate, fsync, futimens, fchmod, fstat, close and unlink.
void removePartialFile();
// Where the old text could not be put back, names the copy that keeps it
// on standard error: called once the terminal is restored, so the words
// stay in view. Async-signal-safe.
void reportPartialFile();

}  // namespace zu
