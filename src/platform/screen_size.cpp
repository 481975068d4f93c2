/*
 * Works out the screen's size and runs the installed action when it changes. A look finds a change
 * by a raised flag or by comparing the size now with the one last taken. takeScreenSize lowers the
 * flags and renews that base, so until it is called the next look finds the change again.
 */
#include "platform/screen_size.h"

#include "platform/platform_state.h"
#include "platform/platform_test_hooks.h"
#include "platform/screen_grid.h"
#include "platform/terminal.h"

namespace zu {

namespace {

auto& screen = platformProcessState.screenSize;

// 40000 becomes 9999, where the bare cast would give -25536; low values are not raised.
std::int16_t bounded(int value) { return static_cast<std::int16_t>(value > 9999 ? 9999 : value); }

ScreenSize sizeNow() {
    if (gridSink() == ScreenSink::terminal) {
        TerminalSize size;
        if (terminalQuerySize(size)) return {bounded(size.rows), bounded(size.cols)};
    }
    return screen.ownSize;
}

bool differs(ScreenSize a, ScreenSize b) { return a.rows != b.rows || a.cols != b.cols; }

bool changeSignalled() {
    return screen.ownSizeChanged || (gridSink() == ScreenSink::terminal && terminalSizeSignalPending());
}

void carryOut() {
    // The action paints; a change that comes while it does is taken by
    // the next look.
    if (!screen.sizeChangeAction || screen.actionRunning) return;
    screen.actionRunning = true;
    screen.sizeChangeAction();
    screen.actionRunning = false;
}

}  // namespace

ScreenSize takeScreenSize() {
    // Lowered before the size is read, so a signal that comes in between stays pending.
    screen.ownSizeChanged = false;
    if (gridSink() == ScreenSink::terminal) terminalTakeSizeSignal();
    screen.takenSize = sizeNow();
    return screen.takenSize;
}

// Without a terminal no flag is raised: checkSizeChange finds the new rows by comparing.
void requestScreenRows(int rows) {
    if (gridSink() == ScreenSink::terminal)
        terminalRequestRows(rows);
    else
        screen.ownSize.rows = bounded(rows);
}

void setSizeChangeAction(void (*action)()) { screen.sizeChangeAction = action; }

void pollSizeChange() {
    if (changeSignalled()) carryOut();
}

void checkSizeChange() {
    if (changeSignalled() || differs(sizeNow(), screen.takenSize)) carryOut();
}

void setOwnScreenSize(int rows, int cols) {
    screen.ownSize = {bounded(rows < 1 ? 1 : rows), bounded(cols < 1 ? 1 : cols)};
    // Raised even when the size stays the same.
    screen.ownSizeChanged = true;
}

}  // namespace zu
