// Which files the editor takes as the setup file it runs and the help file
// it shows, and the search for them along PATH. A setup file found in the
// working directory could have been put there by someone else (an unpacked
// archive, a shared directory); it is run only when it belongs to the user
// and nobody else can write it. Each file is judged on the open file
// itself, never by its name before it is opened: a name can be pointed at
// another file between the look and the open.
#pragma once
#include <cstdio>

namespace zu {

// Opens path for reading when it is a plain file (a symbolic link is
// followed); null for anything else. A device or a FIFO never comes to an
// end, or waits for a writer: /dev/zero as the help file would be searched
// through for ever.
std::FILE* openPlainFile(const char* path);

// Opens the setup file path for reading. In the current directory only a
// plain file that is no symbolic link, that the user owns and that neither
// group nor others may write is taken; elsewhere any plain file. Null for
// a file not taken.
std::FILE* openTrustedSetupFile(const char* path);

// The program search of searchAlongPath (the current directory, then each
// PATH directory) taking the first candidate that accept approves.
bool searchAlongPathFor(const char* name, char* fullName, int size, bool (*accept)(const char* path));

// Each PATH directory in turn (the current directory is not looked at):
// the first dir/name that open opens, its name in fullName (size bytes; a
// name that would not fit is passed over). Null when none does, or when
// name holds a '/'.
std::FILE* openAlongPath(const char* name, char* fullName, int size, std::FILE* (*open)(const char* path));

}  // namespace zu
