// The "se" command that sets and shows the options, and the setup sources
// read at start. The values themselves live in options/option_values.h.
#pragma once
#include <cstdio>

#include "options/option_values.h"

namespace zu {

constexpr int SETUP_LINE_SIZE = 128;

// word is the first word after "se"; the words after it are taken from the
// line command (command_words.h).
int setOptions(const char* word);
void showAllOptions();
int setScreenOption(const char* word);
int runSetupLine(const char* line);
// Opens name from the current directory or along PATH, taking only a file
// that accept (when given) approves.
std::FILE* findSetupFile(const char* name, char* fullName, bool (*accept)(const char* path) = nullptr);

}  // namespace zu
