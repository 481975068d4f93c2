// TEST HOOKS ONLY. The seams through which tests stand in for the world a
// real run meets: a keyboard of their own, a full disk, a directory that
// takes no new file, a file system that refuses the final rename, a signal
// in the middle of a rescue, an exit that can be caught, a Ctrl-C on
// demand. Nothing in the editor calls these, and every fresh editor starts
// the disk stand-ins at the real world's behaviour (platform_state.h), so a
// real run never meets them. And the few looks into the platform that only a
// test takes: the heap's blocks and charges, whether a name exists.
#pragma once
#include <cstddef>
#include <string>

namespace zu {

// ---- keys (platform/keyboard.cpp) ----

// Where keys come from. The standard one reads the terminal or a
// non-terminal standard input; the test harness installs its own.
struct KeySource {
    int (*readByte)();      // next key 0..255, blocking; -1 at the end of input
    bool (*keyWaiting)();   // a further key is already waiting
};
// Null restores the standard source.
void setKeySource(const KeySource* source);
// The file descriptor the standard source reads (0 unless a test changes
// it); bytes it had read ahead from the old one are dropped.
void setKeyboardInput(int fd);

// ---- the screen's size (platform/screen_size.cpp) ----

// The size a screen without a terminal has (80 by 25 at first), changed as
// a resized terminal changes: the next pollSizeChange carries the change out.
void setOwnScreenSize(int rows, int cols);

// ---- Ctrl-C (platform/break_signal.cpp) ----

// Raises the flag as Ctrl-C would.
void breakRaise();

// ---- heap (platform/heap.cpp) ----
// Observed only, never changed: what the heap holds and what it charges,
// so that a test can measure a leak or fill the budget to the byte.

// Bytes mapped for the chunks small blocks are carved from.
std::size_t heapChunkBytes();

struct HeapBlockInfo {
    std::size_t size;  // bytes the caller asked for
    bool inUse;
};
// Calls visit for every block on the list, in list order.
void heapWalk(void (*visit)(const HeapBlockInfo& block, void* context), void* context);
// Bytes of the budget that a block of size bytes takes (its tag, guard and
// rounding included).
std::size_t heapBlockCost(std::size_t size);
// The budget as last set (heapSetBudget).
std::size_t heapBudget();

// ---- files (platform/files.cpp) ----

// Whether anything (a file, a directory, ...) has the name.
bool fileExists(const char* name);


// Stand-ins for the paths a real write seldom takes:
// failWritesAfter(n): writeText, copyFile and keepCopy together store n
// more bytes and then fail, as a disk that fills up does; -1 (the start
// value) never.
void failWritesAfter(long bytes);
// refuseFilesBeside(true): createFileBeside fails, as in a directory that
// takes no new file.
void refuseFilesBeside(bool refuse);
// refuseFinalRename(true): renameFile fails for the file createFileBeside
// made last, as a file system may refuse to let the new text of a write
// take the target's name; other renames go on working.
void refuseFinalRename(bool refuse);

// ---- the rescue (platform/rescue_file.cpp) ----

// interruptRescueAfter(n, action): once the rescue being written has put n
// bytes into its file, action runs (once), as a signal that comes in the
// middle of a rescue would; a null action never runs.
void interruptRescueAfter(std::size_t bytes, void (*action)());

// ---- the way out (platform/program.cpp) ----

// With setExitThrows(true), terminateProgram throws ProgramExited instead
// of ending the process, so a test sees the exit and its message.
struct ProgramExited {
    int code;
    std::string message;
};
void setExitThrows(bool throws);

}  // namespace zu
