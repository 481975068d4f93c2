// The file that unsaved text goes into when the program ends without the
// user's say (hangup, terminate or any other signal that ends it, the end
// of the keys, a fatal error). It never takes the place of a file that
// exists: for the file NAME it is NAME.rescue beside it, or NAME.rescue1,
// NAME.rescue2 ... when those are taken; when nothing can be made there,
// the same name in the home directory ($HOME), and when not there either,
// in the temporary directory ($TMPDIR, else /tmp). Without a file name it
// is zu.rescue, in the working directory first. Mode 0600.
//
// A file of that name is always whole: the text is written under a
// temporary name beside it (.NAME.rescue.part, numbered the same way),
// synced, and only then given its name, by a rename that never replaces
// anything. A rescue that cannot be completed (a full disk, a file-size
// limit) is removed again.
//
// Everything but rescueFileStart is async-signal-safe (open, write, fsync,
// close, rename, link, unlink; no allocation, no stdio), so a signal
// handler can rescue.
#pragma once
#include <csignal>
#include <cstddef>

namespace zu {

// The places tried in turn: beside the file, the home directory, the
// temporary directory.
constexpr int RESCUE_PLACES = 3;
// How many numbered names are tried in one place before it counts as full.
constexpr int MAX_RESCUE_NUMBER = 999;

// Reads the home and temporary directories (not safe in a handler, so read
// ahead) and forgets the outcome of an earlier rescue.
void rescueFileStart();

// Begins a new rescue file for fileName (may be empty) in place 0, 1 or 2,
// under its temporary name. False when nothing could be made there.
bool rescueFileCreate(const char* fileName, int place);
// Adds bytes to the file being made; a failure is remembered.
void rescueFileWrite(const char* data, std::size_t length);
// Writes out what is held, syncs and closes the file, and gives it the
// first rescue name free in its place. True when it is complete and named;
// otherwise it is removed again.
bool rescueFileFinish();
// No place would take the text: the report says it is lost.
void rescueFileGiveUp();
// The program must end while a rescue is still being written (a fault in
// the middle of it): what was written is removed, and the report says the
// text is lost. Nothing happens when no rescue is being written.
void rescueFileAbandon();

// The name of the file written by the last rescue, or null.
const char* rescuedFileName();
// One line on standard error saying where the text went, or that it could
// not be saved; once, and only after a rescue was tried. The terminal is
// expected to be restored already.
void reportRescue();

// The signals that end the program with its unsaved text rescued on the
// way (fatalSignalsStart catches them): every signal whose default action
// ends the process, but for SIGKILL (which nothing can catch), Ctrl-C (the
// break), a pipe without a reader and a file grown past its limit (failed
// writes, reported as such), and the faults, which are caught to give the
// terminal back (see fatalSignalsStart for when a fault rescues too).
bool isRescueSignal(int sig);
void addRescueSignals(sigset_t& set);

// Holds the rescue signals back for as long as it lives, so that one that
// comes while a rescue is written waits until the file is whole (or
// removed). Async-signal-safe; it may be nested.
struct RescueSignalHold {
    RescueSignalHold();
    ~RescueSignalHold();
    RescueSignalHold(const RescueSignalHold&) = delete;
    RescueSignalHold& operator=(const RescueSignalHold&) = delete;

    sigset_t before;
};

}  // namespace zu
