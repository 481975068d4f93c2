// The size of the screen the grid stands for: the terminal's rows and
// columns when the editor draws on one, else a size of its own (80 by 25
// unless asked otherwise), and the news that it changed.
#pragma once
#include <cstdint>

namespace zu {

struct ScreenSize {
    std::int16_t rows;
    std::int16_t cols;
};

// The size now, and from here on the size the next change is measured from.
ScreenSize takeScreenSize();
// Asks for a screen of rows rows: a terminal is sent the request and may or
// may not oblige (a size change follows when it does); the size of its own
// a screen without a terminal has simply becomes that.
void requestScreenRows(int rows);

// What a size change carries out; the console installs it.
void setSizeChangeAction(void (*action)());
// Carries out the action when a size change has been signalled since the
// size was last taken (cheap: a flag).
void pollSizeChange();
// Asks the terminal for its size and carries out the action when it is not
// the size last taken: before the program blocks for a key, as the signal
// reaches only the terminal's foreground process group.
void checkSizeChange();

}  // namespace zu
