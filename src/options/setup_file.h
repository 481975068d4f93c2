// Finding a file the editor reads at start or on request (the setup file
// EXRC, the help file): the current directory first, then along PATH.
#pragma once
#include <cstdio>

namespace zu {

// Opens name from the current directory or along PATH, taking only a file
// that accept (when given) approves; its full name goes to fullName
// (SETUP_FILE_NAME_SIZE bytes), "none" when nothing was found.
std::FILE* findSetupFile(const char* name, char* fullName, bool (*accept)(const char* path) = nullptr);

}  // namespace zu
