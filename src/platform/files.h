// Files and directories as the editor expects them of DOS: binary reads,
// text writes with CR LF line ends, rename, delete, existence, the current
// directory, the environment and the program search along PATH.
#pragma once
#include <cstdio>

namespace zu {

// Opens for reading in binary mode; null when the name cannot be opened as a
// plain file (a directory cannot be opened, as under DOS).
std::FILE* openForReading(const char* name);
// Opens for writing ("w") or appending ("a") text. Never writes through a
// symbolic link when noFollow is set.
std::FILE* openForWriting(const char* name, bool append, bool noFollow = false);
// Writes text turning each newline into CR LF; 0, or -1 on a write error.
int writeText(std::FILE* file, const char* text);

bool fileExists(const char* name);
bool isDirectory(const char* name);
int renameFile(const char* from, const char* to);  // 0 or -1
int removeFile(const char* name);                  // 0 or -1

// Current directory into buffer (NUL-terminated, cut to size); false on error.
bool currentDirectory(char* buffer, int size);
// The value of an environment variable, or null.
const char* environmentValue(const char* name);
// The program search of DOS: the current directory, then each PATH
// directory (split at ':'; an empty element is the current directory) in
// turn. Fills fullName and returns true when name exists as a plain file in
// one of them; a full name that would not fit in size bytes is passed over
// rather than cut. A name with a '/' in it is only looked for as given.
bool searchAlongPath(const char* name, char* fullName, int size);

}  // namespace zu
