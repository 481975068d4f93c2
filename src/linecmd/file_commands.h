// File commands: reading, writing and switching files.
#pragma once

namespace zu {

// ^^: edit the alternate file. 0 or -1.
int switchToAlternateFile();

}  // namespace zu
