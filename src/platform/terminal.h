// The terminal sink: the real terminal brought in step with the screen grid,
// the terminal's modes while the editor runs, and their restoration on
// every way out. Internal to the platform layer.
#pragma once
#include <cstdint>
#include <string>

#include "platform/screen_cells.h"

namespace zu {

struct TerminalSize {
    int rows;
    int cols;
};

// The bytes that bring a terminal of the given size which shows `shown` in
// step with `wanted`: only cells that differ are written (every cell when
// repaintAll is set, or when the grids differ in size), then the cursor
// shape, a bell if one rang, and the cursor. Nothing is written outside the
// terminal. The terminal is expected to have automatic wrapping off (as the
// session sets it), so the bottom-right cell can be written without
// scrolling. Empty when nothing changed.
//
// The pen, when given, is what the terminal's cursor and colours were left
// at by the bytes of the update before (a row, column or attribute of -1
// is unknown) and becomes what they are left at by these; without it,
// nothing is taken as known.
struct TerminalPen {
    int attr = -1;
    int row = -1;
    int col = -1;
};
std::string renderGridUpdate(const ScreenGrid& shown, const ScreenGrid& wanted, TerminalSize size,
                             bool repaintAll, TerminalPen* pen = nullptr);

// The select-graphic-rendition sequence that draws a PC attribute byte.
std::string attributeSgr(std::uint8_t attr);

// The UTF-8 form of a byte's code page 437 character; the byte 0 and the
// blank are a blank.
const char* cp437Utf8(std::uint8_t byte);

// The exit message as it is printed: the attribute code bytes (0x01 normal,
// 0x02 highlight, 0x05 blink, 0x06 highlight and blink) become SGR on a
// terminal and are dropped otherwise; a non-empty message ends with a
// newline.
std::string renderExitMessage(const char* message, bool terminal);

// The terminal's size now (rows and columns); false when it cannot be told.
bool terminalQuerySize(TerminalSize& size);
// Asks the terminal to take rows rows, as xterm's window-size request does;
// the terminal may or may not oblige (a size change then follows).
void terminalRequestRows(int rows);
// A size change (SIGWINCH) has come and not yet been taken; taking it clears it.
bool terminalSizeSignalPending();
bool terminalTakeSizeSignal();
// What a terminal smaller than the grid shows instead of it: one line,
// cut to the terminal's width, naming the size the grid needs.
std::string renderTooSmall(const ScreenGrid& grid, TerminalSize size);

// Catches the signals that end the program (idempotent; one the caller
// chose to ignore, such as a hangup under nohup, stays ignored, and one
// that already has a handler of somebody else's stays that handler's, but
// for a fault, whose handler takes over after ours). On each, the file a
// write was making is removed; on every rescue signal (see
// platform/rescue_file.h), and on a fault sent by another process, the
// unsaved text is rescued (rescueUnsavedText); the terminal is restored if
// the editor's mode is in force, the rescue reported, and the signal's own
// action (or a sanitizer's) ends the program.
void fatalSignalsStart();
// Puts the terminal into the editor's mode (raw input, alternate screen,
// no automatic wrap) and installs its restoration at exit and on fatal
// signals. ttyFd carries the terminal modes, outputFd the drawing. False
// when ttyFd is not a terminal. While the editor's mode is in force a stop
// (SIGTSTP) gives the terminal back in its own mode before the process
// stops, and the continuation (SIGCONT) takes the editor's mode again and
// asks for a full repaint (see terminalRepaintDue).
bool terminalStart(int ttyFd, int outputFd);
// True while the editor's mode is in force (not before start, not while a
// command runs, not after restoration).
bool terminalActive();
// Brings the terminal in step with the grid.
void terminalFlush(const ScreenGrid& grid);
// True when the terminal must be painted again before the program waits
// for a key (the process was continued after a stop). Safe to ask with
// signals blocked.
bool terminalRepaintDue();
// The terminal's own mode and main screen, for a command to run in.
void terminalSuspend();
// The editor's mode again; the next flush repaints everything.
void terminalResume();
// Restores the terminal for good (idempotent).
void terminalRestore();

}  // namespace zu
