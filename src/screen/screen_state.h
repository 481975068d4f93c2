// Where the screen layer's state lives: the column vertical moves aim for
// and the help viewer's place in its file. A fresh editor starts from
// screenLayerState = {}. The cursor's screen row and column are the
// console's (console/console_state.h).
#pragma once
#include <cstdint>
#include <cstdio>

namespace zu {

struct ScreenLayerState {
    // The cursor model (screen/window.h).
    std::int16_t wantedColumn = 0;
    bool verticalMove = false;

    // Private to help_viewer.cpp: the help file, open only while the viewer
    // runs, the line shown last, and the line on the first text row while
    // the viewer waits for a key, where the page starts again after a
    // change of the terminal's size.
    struct HelpViewerPart {
        std::FILE* helpFile = nullptr;
        std::int16_t helpLine = 0;
        std::int16_t helpPageTop = 1;
    } helpViewer;
};

extern ScreenLayerState screenLayerState;

}  // namespace zu
