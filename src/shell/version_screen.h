// The page that names the program and its build.
#pragma once

namespace zu {

// The version number and release date, as the page and --version show them.
extern const char VERSION_LINE[];

void showVersionScreen();

}  // namespace zu
