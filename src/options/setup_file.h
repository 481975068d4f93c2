// Finding a file the editor reads at start or on request (the setup file
// EXRC, the help file): the current directory first, then along PATH.
#pragma once
#include <cstdio>

#include "platform/file_trust.h"

namespace zu {

// Opens name from the current directory or along PATH, each candidate
// opened by open, which takes it or not on the open file itself (by
// default any plain file; openTrustedSetupFile for the setup file); its
// full name goes to fullName (SETUP_FILE_NAME_SIZE bytes), "none" when
// nothing was found.
std::FILE* findSetupFile(const char* name, char* fullName, std::FILE* (*open)(const char* path) = openPlainFile);

}  // namespace zu
