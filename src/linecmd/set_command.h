// The "se" command that sets and shows the options, and the setup sources
// read at start. The values themselves live in options/option_values.h.
#pragma once
#include <cstdio>

#include "base/outcome.h"
#include "options/option_values.h"

namespace zu {

constexpr int SETUP_LINE_SIZE = 128;

// word is the first word after "se"; the words after it are taken from the
// line command (command_words.h).
Outcome setOptions(const char* word);
void showAllOptions();
Outcome setScreenOption(const char* word);
Outcome runSetupLine(const char* line);

}  // namespace zu
