// Where the platform layer's state lives. Two records:
//
// - PlatformLayerState: what belongs to one editor — the heap and the
//   blocks on it, the search of the wildcard expansion, the stand-ins for a
//   full disk and a stubborn file system. A fresh editor starts from its
//   default values (platformLayerState = {}, after heapReleaseAll has given
//   the heap's memory back).
// - PlatformProcessState: what belongs to the process and outlives any one
//   editor started in it — the terminal's saved modes and descriptors, the
//   signal handlers installed and what they replaced, the keyboard's input
//   source, the actions the program installs once, the screen grid the
//   program sets up before an editor starts, the rescue prepared for the
//   signal handlers. It is never reset: a test harness that starts one
//   editor after another in the same process keeps the machine it set up.
//
// The files of the layer reach their part through a short alias of their
// own; globals other files use are references into these records, declared
// where they always were.
#pragma once
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <termios.h>
#include <vector>

#include "platform/heap.h"
#include "platform/platform_test_hooks.h"
#include "platform/screen_cells.h"
#include "platform/screen_size.h"
#include "platform/terminal.h"

namespace zu {

// ---- Types the records hold ------------------------------------------------

// The heap's own block headers (platform/heap.cpp).
struct LargeBlock;
struct Chunk;

// The look of every cell of a grid, row by row (platform/terminal.cpp
// compares two screens by them).
struct RowKeys {
    std::vector<std::uint16_t> keys;
    int stride = 0;
    std::uint16_t* operator[](int row) { return keys.data() + static_cast<std::ptrdiff_t>(row) * stride; }
    const std::uint16_t* operator[](int row) const { return keys.data() + static_cast<std::ptrdiff_t>(row) * stride; }
};

constexpr std::size_t KEYBOARD_BUFFER_SIZE = 256;

// The standard key source's bytes from a file descriptor
// (platform/keyboard.cpp).
struct KeyboardInput {
    int fd = 0;
    unsigned char bytes[KEYBOARD_BUFFER_SIZE];
    std::size_t start = 0;
    std::size_t end = 0;
    bool ended = false;       // end of file, hangup or a read error
    int pendingScan = -1;     // second half of an extended key, or -1
};

// Room for any path the system takes, for the files whose names a signal
// handler reads (platform/partial_file.cpp, platform/rescue_file.cpp).
constexpr std::size_t PARTIAL_NAME_SIZE = 4096;
constexpr std::size_t RESCUE_NAME_SIZE = 4096;
constexpr std::size_t RESCUE_BUFFER_SIZE = 65536;

// The screen as a PC showed it after boot (platform/screen_grid.cpp).
ScreenGrid bootScreen();

// ---- One editor's --------------------------------------------------------------

struct PlatformLayerState {
    // Private to heap.cpp: the blocks and what they take of the budget.
    struct HeapPart {
        LargeBlock* firstLarge = nullptr;
        LargeBlock* lastLarge = nullptr;
        Chunk* firstChunk = nullptr;
        Chunk* currentChunk = nullptr;
        std::uint32_t* freeSlots[HEAP_SLOT_CLASSES] = {};
        // The fresh start sets the budget ZUHEAP asks for.
        std::size_t budget = DEFAULT_HEAP_BUDGET;
        std::size_t used = 0;
        // Bytes of the slots on the free lists: what small requests may be
        // given without carving.
        std::size_t freeSlotBytes = 0;
    } heap;

    // Private to files.cpp: the stand-ins of the test hooks, each at the
    // real world's behaviour (platform_test_hooks.h).
    struct FilesPart {
        long writeAllowance = -1;  // bytes a full disk still takes; -1 never full
        bool filesBesideRefused = false;
        bool finalRenameRefused = false;
        std::string madeBeside;  // the file createFileBeside made last
    } files;

    // Private to wildcard.cpp: the search in progress, all matches found at
    // the first call and handed out one by one, as find-next did.
    struct WildcardPart {
        std::vector<std::string> matches;
        std::size_t nextMatch = 0;
    } wildcard;
};

extern PlatformLayerState platformLayerState;

// ---- The process's -------------------------------------------------------------

// Its buffers have no initialiser: the one object is in static storage,
// zero before anything runs, and is never reset, so the program's start
// does not write them (their pages are touched when they are first used).
struct PlatformProcessState {
    // The "video memory" (screen_grid.h) and, private to screen_grid.cpp,
    // where it goes: set up by the program (or a test) before an editor
    // starts.
    ScreenGrid screenGrid = bootScreen();
    ScreenSink sink = ScreenSink::headless;

    // Private to screen_size.cpp: the size a screen without a terminal has
    // (a test sets it before the editor starts), the size last taken, and
    // the console's action on a change.
    struct ScreenSizePart {
        ScreenSize ownSize = {25, 80};
        bool ownSizeChanged = false;
        ScreenSize takenSize = {25, 80};
        void (*sizeChangeAction)() = nullptr;
        bool actionRunning = false;
    } screenSize;

    // Private to terminal.cpp: the terminal's descriptors and modes, what
    // it shows, the handlers installed on it and the ones they replaced.
    struct TerminalPart {
        int ttyFd = -1;
        int outputFd = -1;
        struct termios savedModes = {};
        struct termios rawModes = {};
        volatile std::sig_atomic_t editorModeOn = 0;
        // Set by SIGWINCH: the next flush repaints everything, and the size
        // is to be taken again (sizeSignal, cleared by whoever takes it).
        volatile std::sig_atomic_t sizeChanged = 0;
        volatile std::sig_atomic_t sizeSignal = 0;
        // Set by the continuation after a stop; the next flush paints it all.
        volatile std::sig_atomic_t continuedFromStop = 0;
        // The stop handler gave the terminal back and the editor's mode is
        // still to be taken again.
        volatile std::sig_atomic_t stoppedInEditorMode = 0;
        bool suspended = false;
        bool repaintNeeded = true;
        ScreenGrid shownGrid;
        TerminalSize shownSize = {0, 0};
        // The terminal shows the too-small notice instead of the grid.
        bool shownTooSmall = false;
        // Where the bytes written so far left the terminal's cursor and colours.
        TerminalPen shownPen;
        struct sigaction previousActions[NSIG];
        struct sigaction stopAction = {};
        bool fatalHandlersInstalled = false;
        bool handlersInstalled = false;
        // Work areas of an update, kept so that no flush makes them anew;
        // nothing in them lasts from one update to the next but the blank
        // screen, which is made again when the size differs.
        ScreenCell shiftedRow[GRID_MAX_COLUMNS];
        RowKeys shownKeys;
        RowKeys wantedKeys;
        ScreenGrid shiftedLines;
        ScreenGrid scrolledLines;
        ScreenGrid blank;
    } terminal;

    // Private to keyboard.cpp: where keys come from and what ends the
    // program when they run out (the shell installs it before every editor).
    struct KeyboardPart {
        KeyboardInput input;
        const KeySource* source = nullptr;  // null: the standard source
        // Set after delivering the 0 of an extended key, so that a
        // Ctrl-Break is not carried out between the two halves of one key.
        bool secondHalfDue = false;
        void (*endOfInputAction)() = nullptr;
    } keyboard;

    // Private to break_signal.cpp: the Ctrl-C handler, installed once, and
    // the action the shell installs for a pending break.
    struct BreakSignalPart {
        volatile std::sig_atomic_t breakFlag = 0;
        void (*breakAction)() = nullptr;
        bool catching = false;
    } breakSignal;

    // Private to program.cpp: the way out a test chooses before an editor
    // starts, and the rescue the shell installs before a fresh editor is built.
    struct ProgramPart {
        bool exitThrows = false;
        void (*rescueAction)() = nullptr;
        volatile std::sig_atomic_t rescueDone = 0;
    } program;

    // Private to process.cpp: the shell escape's hold on the terminal, a
    // Ctrl-C noted while a command runs, the generator of scratch names
    // (seeded once, the first time a name is made).
    struct ProcessPart {
        bool dialogueHeld = false;
        bool dialogueOnTerminal = false;
        volatile std::sig_atomic_t interruptSeen = 0;
        std::optional<std::mt19937> nameRandom;
    } process;

    // Private to files.cpp: the generator of the endings of made names,
    // seeded once, the first time one is made.
    std::optional<std::mt19937> fileNameRandom;

    // Private to data_files.cpp: whether installed data files are looked
    // for; a test turns it off around whole sessions.
    bool dataFileSearch = true;

    // Private to partial_file.cpp: the file a write is making, read by the
    // handlers that end the program. Plain storage, the name with a flag
    // written after it.
    struct PartialFilePart {
        char partialName[PARTIAL_NAME_SIZE];
        volatile std::sig_atomic_t partialNoted = 0;
        // The user's file a write changes where it is; the kind (none at
        // first) is written last, once everything it needs is in place.
        volatile std::sig_atomic_t changeKind = 0;
        char changedFile[PARTIAL_NAME_SIZE];
        char oldTextCopy[PARTIAL_NAME_SIZE];
        unsigned changedMode = 0;
        long long appendedFrom = 0;
        volatile std::sig_atomic_t copyKeptUnsaid = 0;
    } partialFile;

    // Private to rescue_file.cpp: all of the rescue's storage is here, as a
    // signal handler may be the one writing. What it needs of the
    // environment is read ahead when the shell installs the rescue.
    struct RescueFilePart {
        char homeDirectory[RESCUE_NAME_SIZE];
        bool homeKnown = false;
        char tempDirectory[RESCUE_NAME_SIZE];
        // The final name without its number ("dir/notes.txt.rescue"), and
        // how much of it is the directory.
        char stem[RESCUE_NAME_SIZE];
        std::size_t stemLength = 0;
        std::size_t directoryLength = 0;
        char partName[RESCUE_NAME_SIZE];
        char finalName[RESCUE_NAME_SIZE];
        char writtenName[RESCUE_NAME_SIZE];
        int rescueFd = -1;
        bool writeFailed = false;
        char held[RESCUE_BUFFER_SIZE];
        std::size_t heldLength = 0;
        // A part file exists and is ours, from its creation until it is
        // named or removed.
        volatile std::sig_atomic_t partExists = 0;
        volatile std::sig_atomic_t outcome = 0;  // nothing tried yet
        volatile std::sig_atomic_t reported = 0;
        // The test seam of interruptRescueAfter.
        std::size_t interruptAfterBytes = 0;
        void (*interruptAction)() = nullptr;
        std::size_t bytesWritten = 0;
    } rescueFile;
};

extern PlatformProcessState platformProcessState;

}  // namespace zu
