// The page that names the program and its build.
#pragma once

namespace zu {

void showVersionScreen();

}  // namespace zu
