// Where the options layer's state lives: every option value it holds, each
// starting at its documented default, and the name of the setup file. A
// fresh editor starts from optionsLayerState = {}. The options the console
// holds (the line-number margin, the colours, the screen lines) start with
// the console's state.
#pragma once
#include <cstdint>

namespace zu {

// Room for the text of the sections option, terminator included.
constexpr int SECTIONS_SIZE = 40;
// Room for a deep directory in the setup file's name.
constexpr int SETUP_FILE_NAME_SIZE = 1024;

struct OptionsLayerState {
    bool ai = false;
    bool aw = true;
    bool backup = false;
    bool beep = true;
    bool ic = false;
    bool showmode = true;
    bool magic = true;
    bool ws = true;
    char esc2 = 27;  // Escape itself: no second key
    std::int16_t wm = 0;
    std::int16_t ts = 8;
    std::int16_t ctr = 40;
    std::int16_t rmar = 70;
    char cursorLetter = 'i';
    char videoOutput = 'r';
    char sections[SECTIONS_SIZE] = "HUHXH bp";
    char setupFileName[SETUP_FILE_NAME_SIZE] = "none";
};

extern OptionsLayerState optionsLayerState;

}  // namespace zu
