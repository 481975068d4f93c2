// Which start-up files the editor may run. A setup file found in the
// working directory could have been put there by someone else (an
// unpacked archive, a shared directory); it is run only when it belongs to
// the user and nobody else can write it.
#pragma once

namespace zu {

// False for a file in the current directory that another user owns or
// that others may write; true otherwise.
bool trustedSetupFile(const char* path);

// The program search of searchAlongPath (the current directory, then each
// PATH directory) taking the first candidate that accept approves.
bool searchAlongPathFor(const char* name, char* fullName, int size, bool (*accept)(const char* path));

}  // namespace zu
