// Starting and ending the process: the terminal is put into the editor's
// mode at start and restored on every way out.
#pragma once

namespace zu {

// Chooses the screen sink and keyboard for a real run: the terminal sink
// when standard output is a terminal, and restoration of the terminal at
// exit, on every signal that would end it and on crash signals (these are
// caught whether or not there is a terminal: see fatalSignalsStart). Ctrl-C is caught from
// here on (breakSignalStart); until the shell installs its break action, a
// break ends the program cleanly. A terminal whose TERM is "dumb" cannot
// place its cursor: the program says so on standard error and ends with
// status 1 before the terminal is touched (keys from a pipe still run).
void platformStart();

// What saves the user's unsaved text when the program ends without the
// user's say; the shell installs it. It runs from signal handlers, so it
// must be async-signal-safe. Installing it (null too) arms it again for one
// run and reads ahead what it needs from the environment.
void setRescueAction(void (*action)());
// Runs the rescue action, at most once per run, with every ending signal
// held back meanwhile, so a signal cannot end the program half-way through
// a rescue nor start a second one. Async-signal-safe.
void rescueUnsavedText();

// Ends the program with code. message (may be null) is what the editor
// wrote after restoring its console; it is printed on the restored terminal,
// followed by the report of a rescue if one was tried. A file a write was
// still making is removed first.
// In tests it can throw instead (platform_test_hooks.h).
[[noreturn]] void terminateProgram(int code, const char* message);

// Waits ms milliseconds, the screen brought up to date first.
void platformDelay(int ms);

}  // namespace zu
