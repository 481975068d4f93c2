// Inside input mode: the working line and the state of one input run, and
// the steps the run is made of (screen, line breaks, the end of the run,
// the repetition for ".").
#pragma once
#include <cstdint>

#include "base/outcome.h"
#include "text/line_list.h"

namespace zu {

// The cursor line as it is being typed: its text with the newline, on the
// heap, growing as needed (an autoindent in front of a long rest of line
// can take it past WORK_LINE_SIZE).
struct WorkingLine {
    char* text;
    int length;    // bytes before the NUL, newline included
    int capacity;  // bytes of the block
};

void workStart(WorkingLine& work, const char* text);
void workInsert(WorkingLine& work, int at, const char* chars, int n);
void workRemove(WorkingLine& work, int at, int n);
// The text from at on becomes rest (which ends with its newline).
void workReplaceFrom(WorkingLine& work, int at, const char* rest);
void workFree(WorkingLine& work);

struct InputRun {
    InputMode mode;
    KeysFrom source;
    const char* keys;  // the supplied text
    int keyPos;
    WorkingLine work;
    LineNode* oldNode;     // the cursor line as the run found it
    LineNode* chainFirst;  // lines finished by line breaks, then the last
    LineNode* chainLast;
    std::int16_t startCol;
    // Where the typed text begins: after the cursor character for a.
    std::int16_t insertStart;
    std::int16_t eraseLimit;
    std::int16_t appendStep;
    std::int16_t newLines;
    std::int32_t typedCount;
    bool endedOnBreak;
    // Mode R: old-line position = working-line position + replaceOffset.
    int replaceOffset;
    const char* pending;  // a message for the end of the run, or null
    std::int16_t wrapMargin;
    std::int16_t startRows;  // rows the cursor line took when the run began
    std::int16_t lineTop;    // screen row of the working line's first row
    std::int16_t shownRows;  // rows the working line takes on the screen
};

// The screen during a run.
bool showsIndicator(const InputRun& run);
void placeInputCursor(InputRun& run);
// Paints the working line and whatever its new size moved; below forces
// the lines under it to be painted again.
void refreshWorkingLine(InputRun& run, bool below);
// Paints a line just finished by a line break at the working line's place
// and moves the working line below it.
void showFinishedLine(InputRun& run, const char* text);
// The run's scene (console/screen_scene.h), context the InputRun: input
// mode painted whole at the screen's present size, the window as it will
// be once the run has put its lines in the list, the working line in view
// near the row it had, the indicator, and the cursor on the insertion
// point. Sets lineTop and shownRows for the new layout.
void paintInputScene(void* context);

// A line break: the working line before position at becomes a finished
// line, the text from restFrom on stays in the working line (with the
// autoindent in front). False, with the pending message set, when the
// buffer has no room for another line.
bool breakLine(InputRun& run, int at, int restFrom);

// The end of the run: the lines go into the list, the registers and the
// undo record are written.
void endInputRun(InputRun& run);

// "." replays the insert register instead of reading keys. Failed when there
// was nothing to replay or the command that replays it failed.
Outcome repeatInput(InputMode mode);

}  // namespace zu
