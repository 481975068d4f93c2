#include "platform/screen_size.h"

#include "platform/platform_test_hooks.h"
#include "platform/screen_grid.h"
#include "platform/terminal.h"

namespace zu {

namespace {

constexpr ScreenSize DEFAULT_SIZE = {25, 80};

ScreenSize ownSize = DEFAULT_SIZE;
bool ownSizeChanged = false;
ScreenSize takenSize = DEFAULT_SIZE;
void (*sizeChangeAction)() = nullptr;
bool actionRunning = false;

std::int16_t bounded(int value) { return static_cast<std::int16_t>(value > 9999 ? 9999 : value); }

ScreenSize sizeNow() {
    if (gridSink() == ScreenSink::terminal) {
        TerminalSize size;
        if (terminalQuerySize(size)) return {bounded(size.rows), bounded(size.cols)};
    }
    return ownSize;
}

bool differs(ScreenSize a, ScreenSize b) { return a.rows != b.rows || a.cols != b.cols; }

bool changeSignalled() {
    return ownSizeChanged || (gridSink() == ScreenSink::terminal && terminalSizeSignalPending());
}

void carryOut() {
    // The action paints; a change that comes while it does is taken by
    // the next look.
    if (!sizeChangeAction || actionRunning) return;
    actionRunning = true;
    sizeChangeAction();
    actionRunning = false;
}

}  // namespace

ScreenSize takeScreenSize() {
    ownSizeChanged = false;
    if (gridSink() == ScreenSink::terminal) terminalTakeSizeSignal();
    takenSize = sizeNow();
    return takenSize;
}

void requestScreenRows(int rows) {
    if (gridSink() == ScreenSink::terminal)
        terminalRequestRows(rows);
    else
        ownSize.rows = bounded(rows);
}

void setSizeChangeAction(void (*action)()) { sizeChangeAction = action; }

void pollSizeChange() {
    if (changeSignalled()) carryOut();
}

void checkSizeChange() {
    if (changeSignalled() || differs(sizeNow(), takenSize)) carryOut();
}

void setOwnScreenSize(int rows, int cols) {
    ownSize = {bounded(rows < 1 ? 1 : rows), bounded(cols < 1 ? 1 : cols)};
    ownSizeChanged = true;
}

}  // namespace zu
