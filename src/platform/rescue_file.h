// The file that unsaved text goes into when the program ends without the
// user's say (hangup, terminate, the end of the keys, a fatal error). It
// never takes the place of a file that exists: for the file NAME it is
// NAME.rescue beside it, or NAME.rescue1, NAME.rescue2 ... when those are
// taken; when nothing can be made there, the same name in the home
// directory ($HOME). Without a file name it is zu.rescue in the working
// directory, else in the home directory. Mode 0600, synced before it counts
// as written.
//
// Everything but rescueFileStart is async-signal-safe (open, write, fsync,
// close, unlink; no allocation, no stdio), so a signal handler can rescue.
#pragma once
#include <cstddef>

namespace zu {

// The places tried in turn: beside the file, then the home directory.
constexpr int RESCUE_PLACES = 2;
// How many numbered names are tried in one place before it counts as full.
constexpr int MAX_RESCUE_NUMBER = 999;

// Reads the home directory (not safe in a handler, so read ahead) and
// forgets the outcome of an earlier rescue.
void rescueFileStart();

// Makes a new rescue file for fileName (may be empty) in place 0 or 1.
// False when no name there could be made.
bool rescueFileCreate(const char* fileName, int place);
// Adds bytes to the file being made; a failure is remembered.
void rescueFileWrite(const char* data, std::size_t length);
// Writes out what is held, syncs and closes the file. True when it is
// complete; otherwise it is removed again.
bool rescueFileFinish();
// No place would take the text: the report says it is lost.
void rescueFileGiveUp();

// The name of the file written by the last rescue, or null.
const char* rescuedFileName();
// One line on standard error saying where the text went, or that it could
// not be saved; once, and only after a rescue was tried. The terminal is
// expected to be restored already.
void reportRescue();

}  // namespace zu
