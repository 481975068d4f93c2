#include "shell/dispatcher.h"

#include "linecmd/line_command.h"
#include "screen/message_line.h"
#include "screen/window.h"

namespace zu {

char countText[COUNT_TEXT_SIZE];

namespace {
DispatchHook dispatchHook;
}

// The hook is the tests' stand-in, not editor state, so a fresh editor
// keeps it.
void resetDispatcher() { countText[0] = '\0'; }

void setDispatchHook(DispatchHook hook) { dispatchHook = hook; }

std::int16_t dispatchCommand(const char* text) {
    if (dispatchHook) return dispatchHook(text);
    // The count digits: a first digit 1-9, then 0-9, at most five in all.
    int digits = 0;
    if (text[0] >= '1' && text[0] <= '9') {
        while (digits < COUNT_TEXT_SIZE - 1 && text[digits] >= '0' && text[digits] <= '9') {
            countText[digits] = text[digits];
            ++digits;
        }
    }
    countText[digits] = '\0';
    char command = text[digits];
    // The commands that exist so far: the redraw and the line commands.
    // Every other command character fails (the bell) until it is built.
    switch (command) {
        case '\x0c':
            redrawWindow();
            return 0;
        case ':': {
            char line[BOTTOM_INPUT_KEYS + 1];
            if (readBottomLine(':', line) == -2) return -2;
            return runLineCommand(line);
        }
        default:
            return -1;
    }
}

}  // namespace zu
