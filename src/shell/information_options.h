// The arguments answered without starting the editor: "--help" and
// "--version", before the terminal is touched.
#pragma once
#include <cstdio>

namespace zu {

// "--help" or "--version" as the first argument: writes the usage or the
// version line on out and returns true; false for any other command line.
bool answerInformationOption(int argc, char** argv, std::FILE* out);

}  // namespace zu
