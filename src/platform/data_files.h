// The files the editor ships beside the program (the help file): where an
// installation keeps them, which the build names, and where they are
// relative to the running program.
#pragma once
#include <cstdio>

namespace zu {

// Opens name for reading from the data directories, in this order:
// PREFIX/share/zu for the prefix the running program sits in (its own
// directory's parent), the one the build names, and the help folder of a
// source tree whose build directory holds the program. Only a plain file
// is taken. fullName (size bytes) receives the full name of the file
// opened. Null when none has it.
std::FILE* openDataFile(const char* name, char* fullName, int size);

// Whether openDataFile looks at all (on at start). Tests that need a help
// file to be missing switch it off, so that an installation on the test
// machine does not count.
void setDataFileSearch(bool on);

}  // namespace zu
