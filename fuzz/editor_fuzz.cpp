// Fuzz target for the whole editor: one input is a small file and a key
// stream, and the editor runs on them in-process, on the headless screen,
// from the version screen to the end of the keys. After every command the
// command loop dispatches, the line list, the heap and the cursor are
// checked; a command count limit and a CPU time limit raise Ctrl-C, and an
// editor that still runs well past the break is an endless loop, reported
// as such rather than left to the fuzzer's timeout.
//
// Input layout: the text of the file up to the first NUL, the keys after
// it (a later NUL is the first half of an extended key, as the keyboard
// gives it). Without a NUL the file is empty and every byte is a key. In
// the keys the byte 0xFF and the byte after it stand for one token of the
// table below (a whole command, a count, a register, Ctrl-C), which biases
// the streams toward commands that exist. The byte 0xFE and the three after
// it resize the terminal: columns 1 + (b1 * 256 + b2) % 300, rows 1 + b3 %
// 120, so from 1x1 to 300x120, below the smallest screen the editor draws
// and above it. The resize is carried out as the terminal's would be: while
// the editor waits for the next key, never between the two halves of an
// extended key. Every input starts at 80 by 25.
//
// A file with a byte above 0x7F is edited where the terminal draws
// characters (ZUCHARSET=utf8): valid UTF-8 in the character view, any other
// in the byte view beside messages shown by characters; a file of ASCII
// alone takes either, by the parity of the input's length, so that both
// views run the whole corpus. In the character view the cursor must stand
// on a character's first byte, and no cell of the grid may hold half of a
// wide character.
//
// Nothing an input does leaves the scratch directory: the byte "!" is
// dropped from the file and the keys, so no filter or shell escape can be
// typed, and the editor's library is linked with its calls that start
// processes or open, make, rename or remove files renamed (see
// editor_sandbox.syms) to the gate functions at the end of this file, which
// refuse a path outside the scratch directory and every new process.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "edit/registers.h"
#include "platform/break_signal.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/platform_test_hooks.h"
#include "platform/program.h"
#include "platform/screen_grid.h"
#include "platform/screen_size.h"
#include "screen/window.h"
#include "shell/dispatcher.h"
#include "shell/shell_test_hooks.h"
#include "shell/startup.h"
#include "text/file_reader.h"
#include "text/line_list.h"
#include "text/memory_guard.h"
#include "text/text_view.h"

namespace {

// Ctrl-C in its place among the keys, and a change of the terminal's size.
constexpr int BREAK_MARK = -2;
constexpr int RESIZE_MARK = -3;
constexpr unsigned char TOKEN_BYTE = 0xFF;
constexpr unsigned char RESIZE_BYTE = 0xFE;
constexpr int RESIZE_MAX_COLUMNS = 300;
constexpr int RESIZE_MAX_ROWS = 120;
constexpr int START_COLUMNS = 80;
constexpr int START_ROWS = 25;

// Whole commands and their ingredients. A token is written as it is
// typed; "\x03" here is not a key but Ctrl-C (see BREAK_MARK).
const char* const TOKENS[] = {
    // Counts, registers, marks.
    "3", "12", "\"a", "\"b", "\"A", "\"1", "ma", "mb", "'a", "`a", "'b", "''",
    // Motions.
    "w", "b", "e", "W", "B", "E", "0", "$", "^", "G", "1G", "gg", "H", "L", "M", "%", "(", ")", "{", "}",
    "fa", "Fa", "ta", "Ta", ";", ",", "n", "N", "/a\r", "?a\r", "/^\r", "/.*$\r", "/\\<\r", "j", "k", "h", "l",
    "+", "-", "\r", "|", "_",
    // Operators and edits.
    "dd", "dw", "d$", "d)", "d}", "dG", "d'a", "d/a\r", "yy", "yw", "y$", "p", "P", "x", "X", "D", "cw", "cc",
    "C", "s", "S", "r-", "R", "J", "3J", ">>", "<<", ">}", "<G", "~", "u", "U", ".", "3.", "o", "O", "a", "A",
    "i", "I", "\x1b", "\x1b\x1b", "xp", "ddp", "c$",
    // Macros and maps.
    "@a", "@b", "@@", "\"ayy", "\"byy", "\"ay$", "\"ap",
    // Line commands.
    ":s/a/b/\r", ":s/a/&&/g\r", ":%s/\\(.\\)/\\1\\1/g\r", ":s/$/x/\r", ":s/^/ /\r", ":g/a/d\r", ":g/^/m0\r",
    ":g/a/s/a/b/g\r", ":v/a/d\r", ":1,$t$\r", ":1,.m$\r", ":2,3d\r", ":%j\r", ":%>\r", ":%<\r", ":fill\r",
    ":fillp\r", ":%ce\r", ":%up\r", ":%lo\r", ":map q dd\r", ":map x :s/a/b/\r\r", ":map! qq abc\r",
    ":ab ab abbreviation\r", ":unmap q\r", ":unab ab\r", ":set ai\r", ":set noai\r", ":set sw=2\r",
    ":set ws\r", ":set nows\r", ":set magic\r", ":set nomagic\r", ":set ic\r", ":set wm=10\r", ":set list\r",
    ":set nu\r", ":set ts=3\r", ":w\r", ":w g.txt\r", ":w>> g.txt\r", ":e g.txt\r", ":e#\r", ":r g.txt\r",
    ":$r g.txt\r", ":n\r", ":rew\r", ":ar\r", ":f\r", ":he\r", ":cl\r", ":undo\r", ":1\r", ":$\r", ":'a\r",
    ":/a/\r", ":?a?\r", ":p\r", ":%p\r",
    // Ctrl-C, and control keys of input and command mode.
    "\x03", "\x16", "\x17", "\x15", "\x08", "\x0c", "\x12", "\x04", "\x02", "\x06", "\x05", "\x19",
};
constexpr std::size_t TOKEN_COUNT = sizeof TOKENS / sizeof TOKENS[0];

// Commands dispatched from the command loop before a Ctrl-C is raised; a
// real stream of a few thousand keys with counts and macros stays well
// below it.
constexpr long BREAK_AT_COMMAND = 20000;
// After the break the keys are cut off, so the editor has only to finish:
// this many more commands mean the break did not stop it.
constexpr long COMMANDS_AFTER_BREAK = 200;
// CPU seconds of one input before the Ctrl-C, and after it.
constexpr int BREAK_AT_SECONDS = 3;
constexpr int SECONDS_AFTER_BREAK = 4;

std::vector<int> keys;
std::size_t nextKey = 0;
// The sizes of the resize marks among the keys, in their order.
struct NewSize {
    int cols;
    int rows;
};
std::vector<NewSize> sizes;
std::size_t nextSize = 0;
long resizesDone = 0;
volatile std::sig_atomic_t keysCut = 0;
volatile std::sig_atomic_t timerStage = 0;
long commands = 0;
std::string scratch;  // the scratch directory, with a trailing "/"
bool gateOpen = false;
// The fuzzer's own working directory, where it writes what it finds: the
// editor runs in the scratch directory, and the fuzzer is back here
// between inputs and before it reports one.
int fuzzerDirectory = -1;

void showOutcome();
std::string currentCommand;

[[noreturn]] void finding(const char* what) {
    gateOpen = false;
    if (fuzzerDirectory >= 0 && ::fchdir(fuzzerDirectory) != 0) std::perror("editor_fuzz: fchdir");
    std::fprintf(stderr, "editor_fuzz: %s (after %ld commands, the last \"%s\")\n", what, commands,
                 currentCommand.c_str());
    showOutcome();
    std::abort();
}

void check(bool condition, const char* what) {
    if (!condition) finding(what);
}

// ---- The keys ---------------------------------------------------------------

// A command dispatched from the command loop is running.
bool inCommand = false;

// A cursor line no wider than a file's line may be and no taller than the
// window: tabs put in by substitutes (which count characters) or a larger
// tab width can make one wider than the columns the window's arithmetic is
// built for, even taller than the window; where the cursor stands on such
// a line is not checked.
bool ordinaryCursorLine() {
    return zu::displayLength(zu::curLine->text) < zu::MAX_LINE_WIDTH &&
           zu::screenRowsOf(zu::curLine->text) <= zu::lastTextRow + 1;
}

// Between commands the window is what the command loop shows under
// whatever it reads (a count, a map's next key, the pattern of "d/"), and a
// resize has just painted it again: the cursor line stands whole on the
// rows from the cursor row less the rows of the line above the cursor,
// cell for cell its characters. Only for a line of printable characters
// without the number margin, whose image is its text.
void checkCursorLineShown() {
    if (zu::screenState != zu::SCREEN_NORMAL || zu::numberMargin != 0 || !ordinaryCursorLine()) return;
    const char* text = zu::curLine->text;
    const std::size_t length = std::strlen(text) - 1;
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] < ' ' || text[i] > '~') return;
    const int width = zu::screenWidth;
    const int rowInLine = zu::snapColumn(zu::wantedColumn, text) / width;
    const int firstRow = zu::cursorRow - rowInLine;
    const int rows = zu::screenRowsOf(text);
    check(firstRow >= 0 && firstRow + rows - 1 <= zu::lastTextRow,
          "after a resize the cursor line does not stand whole in the window");
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < width; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * width + c;
            const std::uint8_t shown = zu::screenGrid.cells[firstRow + r][c].ch;
            const std::uint8_t wanted = i < length ? static_cast<std::uint8_t>(text[i]) : ' ';
            check(shown == wanted || (wanted == ' ' && shown == 0),
                  "after a resize the cursor's row does not show the cursor line");
        }
}

std::int16_t within(int value, int low, int high) {
    return static_cast<std::int16_t>(value < low ? low : value > high ? high : value);
}

// The terminal takes another size while the editor waits for a key: the
// editor repaints what it shows and waits on. Its geometry is then the
// terminal's, within the sizes it draws, and the grid has that size.
void resizeTerminal(NewSize size) {
    ++resizesDone;
    zu::setOwnScreenSize(size.rows, size.cols);
    zu::pollSizeChange();
    check(zu::screenWidth == within(size.cols, zu::MIN_SCREEN_COLUMNS, zu::GRID_MAX_COLUMNS),
          "after a resize the screen's width is not the terminal's");
    check(zu::screenLines == within(size.rows, zu::MIN_SCREEN_ROWS, zu::GRID_MAX_ROWS),
          "after a resize the screen's rows are not the terminal's");
    check(zu::bottomRow == zu::screenLines - 1 && zu::lastTextRow == zu::screenLines - 2,
          "after a resize the message line or the last text row is not where the rows put it");
    check(zu::screenGrid.rows == zu::screenLines && zu::screenGrid.cols == zu::screenWidth,
          "after a resize the grid does not have the screen's size");
    if (!inCommand && commands > 0) checkCursorLineShown();
}

int fuzzReadByte() {
    while (!keysCut && nextKey < keys.size()) {
        int key = keys[nextKey++];
        if (key == RESIZE_MARK) {
            resizeTerminal(sizes[nextSize++]);
            continue;
        }
        if (key != BREAK_MARK) return key;
        // Ctrl-C between two keys, carried out where the keyboard notices
        // it, as the terminal delivers it.
        zu::breakRaise();
        zu::pollBreak();
    }
    return -1;
}

// A resize is no key: the editor that asks finds none waiting, and reads
// (so waits) before the resize comes.
bool fuzzKeyWaiting() { return !keysCut && nextKey < keys.size() && keys[nextKey] != RESIZE_MARK; }

const zu::KeySource FUZZ_KEYS = {fuzzReadByte, fuzzKeyWaiting};

// The parse of an input's keys: a 0 is the first half of an extended key
// unless it is the second half of one, and a resize that falls between the
// two halves waits until the second has been read.
bool secondHalfDue = false;
std::size_t resizesHeld = 0;

void addKey(int key) {
    keys.push_back(key);
    if (key < 0) return;
    secondHalfDue = key == 0 && !secondHalfDue;
    if (secondHalfDue) return;
    for (; resizesHeld > 0; --resizesHeld) keys.push_back(RESIZE_MARK);
}

void addResize(NewSize size) {
    sizes.push_back(size);
    if (secondHalfDue) ++resizesHeld;
    else keys.push_back(RESIZE_MARK);
}

void addKeys(const char* text) {
    for (const char* p = text; *p; ++p) {
        if (*p == '\x03') addKey(BREAK_MARK);
        else addKey(static_cast<unsigned char>(*p));
    }
}

// ---- The checks after every command ----------------------------------------

void checkEditor() {
    check(zu::screenGrid.rows == zu::screenLines && zu::screenGrid.cols == zu::screenWidth,
          "the grid does not have the screen's size");
    check(zu::checkLineList() == nullptr, "the line list is damaged");
    check(zu::heapIsConsistent(), "the heap is damaged");
    check(zu::tailNode && zu::tailNode->next == nullptr && zu::headNode->prev == nullptr, "a sentinel has a link");
    check(zu::lastLineNo >= 0, "a buffer without lines");
    zu::LineNode* node = zu::headNode->next;
    zu::LineNode* previous = zu::headNode;
    bool cursorFound = false;
    for (int n = 0; n <= zu::lastLineNo; ++n) {
        check(node->prev == previous, "a line whose back link is wrong");
        // A line feed typed in input mode is a character of the line, so
        // only the last newline is the line's end.
        const char* text = node->text;
        check(text != nullptr, "a line without text");
        std::size_t size = std::strlen(text);
        check(size > 0 && text[size - 1] == '\n', "a line text without a newline at its end");
        if (node == zu::curLine) {
            check(n == zu::curLineNo, "the cursor line is not line curLineNo");
            auto length = static_cast<int>(size - 1);
            check(zu::curCol >= 0 && zu::curCol <= length, "the cursor column lies outside its line");
            check(zu::unitStartIndex(text, zu::curCol) == zu::curCol, "the cursor stands inside a character");
            cursorFound = true;
        }
        previous = node;
        node = node->next;
    }
    check(zu::tailNode->prev == previous, "the tail's back link is wrong");
    check(cursorFound, "the cursor line is not in the buffer");
    for (int r = 0; r < zu::screenGrid.rows; ++r) {
        const zu::ScreenCell* row = zu::screenGrid.cells[r];
        for (int c = 0; c < zu::screenGrid.cols; ++c)
            if (row[c].kind == zu::CellKind::wideRight)
                check(c > 0 && row[c - 1].kind == zu::CellKind::character, "half of a wide character on the grid");
    }
    // The cursor stands on a text row, on a row its line has there: the
    // line does not start above the top of the window, nor run past its
    // last text row, so it shows whole (for an ordinary cursor line, at the
    // screen's present size: on a small screen a line of a few hundred
    // characters fills the window).
    if (zu::screenState == zu::SCREEN_NORMAL && ordinaryCursorLine()) {
        check(zu::cursorRow >= 0 && zu::cursorRow <= zu::lastTextRow, "the cursor row lies outside the window");
        const int rowInLine = zu::snapColumn(zu::wantedColumn, zu::curLine->text) / zu::screenWidth;
        check(zu::cursorRow >= rowInLine, "the cursor line starts above the window");
        check(zu::cursorRow - rowInLine + zu::screenRowsOf(zu::curLine->text) - 1 <= zu::lastTextRow,
              "the cursor line runs past the last text row");
    }
}


// Every command string from the command loop comes through here: counted,
// dispatched, and the editor checked after it (also when it was
// abandoned: the recovery point takes the state as it is).
zu::CommandResult countedDispatch(const char* text) {
    ++commands;
    currentCommand = text;
    if (commands == BREAK_AT_COMMAND) {
        keysCut = 1;
        zu::breakRaise();
    }
    if (commands > BREAK_AT_COMMAND + COMMANDS_AFTER_BREAK)
        finding("endless loop: the commands went on after a Ctrl-C and the end of the keys");
    // The strings this command dispatches in turn go straight to the
    // dispatcher.
    struct Rehook {
        ~Rehook() {
            zu::setDispatchHook(countedDispatch);
            inCommand = false;
        }
    } rehook;
    zu::setDispatchHook(nullptr);
    inCommand = true;
    zu::CommandResult result;
    try {
        result = zu::dispatchCommand(text);
    } catch (const zu::CommandAbandoned&) {
        checkEditor();
        throw;
    }
    // Nothing but the three named ends is defined.
    check(result == zu::CommandResult::done || result == zu::CommandResult::failed ||
              result == zu::CommandResult::cancelled,
          "a command result of no defined kind");
    checkEditor();
    return result;
}

// The CPU time limit: first Ctrl-C and the end of the keys, then the
// verdict. Only flags and write here: it runs as a signal handler.
void onCpuTimer(int) {
    if (timerStage == 0) {
        timerStage = 1;
        keysCut = 1;
        zu::breakRaise();
        return;
    }
    gateOpen = false;
    if (fuzzerDirectory >= 0 && ::fchdir(fuzzerDirectory) != 0) {
    }
    const char message[] = "editor_fuzz: endless loop: still running long after a Ctrl-C and the end of the keys\n";
    ssize_t ignored = ::write(2, message, sizeof message - 1);
    (void)ignored;
    std::abort();
}

void setCpuTimer(int seconds) {
    struct itimerval timer = {};
    timer.it_value.tv_sec = seconds;
    timer.it_interval.tv_sec = seconds ? SECONDS_AFTER_BREAK : 0;
    ::setitimer(ITIMER_VIRTUAL, &timer, nullptr);
}

// ---- The scratch directory --------------------------------------------------

void emptyScratch() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratch, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

void writeScratchFile(const char* name, const std::string& content) {
    std::FILE* file = std::fopen((scratch + name).c_str(), "wb");
    if (!file) finding("the scratch directory cannot be written");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

// For a developer looking at one input: what the editor ended with.
void showOutcome() {
    if (!zu::headNode) return;
    std::fprintf(stderr, "%ld commands, %zu of %zu keys, %ld of %zu resizes, screen %dx%d, line %d col %d\n",
                 commands, nextKey, keys.size(), resizesDone, sizes.size(), zu::screenWidth, zu::screenLines,
                 zu::curLineNo, zu::curCol);
    zu::LineNode* node = zu::headNode ? zu::headNode->next : nullptr;
    for (int n = 0; node && node != zu::tailNode && n <= zu::lastLineNo; ++n, node = node->next)
        std::fprintf(stderr, "%3d| %s", n + 1, node->text ? node->text : "(null)\n");
    if (zu::insertRegister) {
        zu::LineNode* typed = zu::insertRegister->chain;
        for (int n = 0; typed && n < zu::insertRegister->lineCount; ++n, typed = typed->next)
            std::fprintf(stderr, "typed %d: \"%s\"\n", n, typed->text ? typed->text : "(null)");
    }
    std::string message;
    for (int c = 0; c < zu::screenGrid.cols; ++c)
        message += static_cast<char>(zu::screenGrid.cells[zu::screenGrid.rows - 1][c].ch);
    std::fprintf(stderr, "message: %s\n", message.c_str());
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratch, ignored))
        std::fprintf(stderr, "file: %s\n", entry.path().filename().c_str());
}

// The scratch directories are named after the process that made them. A
// job the fuzzer killed (at the end of its time, on a crash or a hang) never
// removed its own: those of processes that are gone are removed here.
const char* const SCRATCH_PREFIX = "zu-editor-fuzz-";

void removeOrphanedScratch(const std::string& base) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(base, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(SCRATCH_PREFIX, 0) != 0 || !entry.is_directory(ignored)) continue;
        const long pid = std::strtol(name.c_str() + std::strlen(SCRATCH_PREFIX), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A fresh private directory, on a memory file system where there is
    // one, so the editor's synced writes cost nothing.
    std::string base = "/dev/shm";
    if (::access(base.c_str(), W_OK) != 0) base = std::filesystem::temp_directory_path().string();
    removeOrphanedScratch(base);
    std::string pattern = base + "/" + SCRATCH_PREFIX + std::to_string(::getpid()) + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        std::perror("editor_fuzz: mkdtemp");
        std::exit(1);
    }
    scratch = std::string(name.data()) + "/";
    fuzzerDirectory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rescue file and temporary files land in the scratch directory;
    // no setup of the developer's runs.
    ::setenv("HOME", name.data(), 1);
    ::setenv("TMP", name.data(), 1);
    ::setenv("TEMP", name.data(), 1);
    ::setenv("TMPDIR", name.data(), 1);
    ::unsetenv("EXINIT");
    ::unsetenv("ZUHEAP");
    ::unsetenv("COMSPEC");
    struct sigaction act = {};
    act.sa_handler = onCpuTimer;
    sigemptyset(&act.sa_mask);
    ::sigaction(SIGVTALRM, &act, nullptr);
    zu::setExitThrows(true);
    zu::gridSetSink(zu::ScreenSink::headless);
    std::atexit([] {
        std::error_code ignored;
        if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* end = data + size;
    const std::uint8_t* separator = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    std::string text;
    const std::uint8_t* keyStart = data;
    if (separator) {
        for (const std::uint8_t* p = data; p < separator; ++p)
            if (*p != '!') text += static_cast<char>(*p);
        keyStart = separator + 1;
    }
    keys.clear();
    nextKey = 0;
    sizes.clear();
    nextSize = 0;
    resizesDone = 0;
    secondHalfDue = false;
    resizesHeld = 0;
    keysCut = 0;
    timerStage = 0;
    commands = 0;
    addKey('\r');  // past the version screen
    for (const std::uint8_t* p = keyStart; p < end; ++p) {
        if (*p == RESIZE_BYTE) {
            if (end - p < 4) break;
            const int columns = (p[1] << 8 | p[2]) % RESIZE_MAX_COLUMNS + 1;
            const int rows = p[3] % RESIZE_MAX_ROWS + 1;
            addResize({columns, rows});
            p += 3;
            continue;
        }
        if (*p == '!') continue;
        if (*p == TOKEN_BYTE && p + 1 < end) {
            addKeys(TOKENS[*++p % TOKEN_COUNT]);
            continue;
        }
        addKey(*p);
    }
    // Resizes held for a second half that never came are dropped.

    bool highBytes = false;
    for (char c : text) highBytes = highBytes || static_cast<unsigned char>(c) > 0x7F;
    ::setenv("ZUCHARSET", highBytes || size % 2 == 1 ? "utf8" : "cp437", 1);

    emptyScratch();
    writeScratchFile("f.txt", text);
    writeScratchFile("g.txt", "other file\nsecond line of it\n\tand a third\n");

    if (::chdir(scratch.c_str()) != 0) finding("the scratch directory is gone");
    zu::breakClear();
    zu::gridReset(START_ROWS, 0x07);
    zu::setOwnScreenSize(START_ROWS, START_COLUMNS);
    zu::setKeySource(&FUZZ_KEYS);
    zu::setDispatchHook(countedDispatch);
    char program[] = "zu";
    char file[] = "f.txt";
    char* argv[] = {program, file, nullptr};
    gateOpen = true;
    setCpuTimer(BREAK_AT_SECONDS);
    try {
        zu::editorMain(2, argv);
    } catch (const zu::ProgramExited&) {
        // The keys ran out, or a quit.
    } catch (const zu::CommandAbandoned&) {
        finding("a command abandoned outside the command loop");
    }
    setCpuTimer(0);
    gateOpen = false;
    if (std::getenv("EDITOR_FUZZ_SHOW")) showOutcome();
    zu::setDispatchHook(nullptr);
    zu::setKeySource(nullptr);
    zu::setBreakAction(nullptr);
    zu::breakClear();
    if (::fchdir(fuzzerDirectory) != 0) finding("the fuzzer's directory is gone");
    return 0;
}

// ---- The gate -----------------------------------------------------------------
// The editor library's calls of these functions are renamed to the ones
// below at link time. While an input runs, a path must name something in
// the scratch directory (relative, or under it, without ".."), and no
// process is started; outside an input (the fuzzer's own work) they pass.

namespace {

bool insideScratch(const char* path) {
    if (!gateOpen) return true;
    if (!path) return false;
    std::string p = path;
    if (p.rfind(scratch, 0) == 0) p.erase(0, scratch.size());
    if (p.empty() || p[0] == '/') return false;
    // No ".." component anywhere.
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = p.find('/', start);
        std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

int refuse() {
    errno = EACCES;
    return -1;
}

}  // namespace

extern "C" {

int zu_gate_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if (!insideScratch(path)) return refuse();
    return ::open(path, flags, mode);
}

std::FILE* zu_gate_fopen(const char* path, const char* mode) {
    if (!insideScratch(path)) {
        errno = EACCES;
        return nullptr;
    }
    return std::fopen(path, mode);
}

int zu_gate_unlink(const char* path) { return insideScratch(path) ? ::unlink(path) : refuse(); }

int zu_gate_remove(const char* path) { return insideScratch(path) ? std::remove(path) : refuse(); }

int zu_gate_rename(const char* from, const char* to) {
    return insideScratch(from) && insideScratch(to) ? std::rename(from, to) : refuse();
}

int zu_gate_truncate(const char* path, off_t length) {
    return insideScratch(path) ? ::truncate(path, length) : refuse();
}

int zu_gate_mkdir(const char* path, mode_t mode) { return insideScratch(path) ? ::mkdir(path, mode) : refuse(); }

int zu_gate_rmdir(const char* path) { return insideScratch(path) ? ::rmdir(path) : refuse(); }

int zu_gate_link(const char* from, const char* to) { return gateOpen ? refuse() : ::link(from, to); }

int zu_gate_symlink(const char* from, const char* to) { return gateOpen ? refuse() : ::symlink(from, to); }

int zu_gate_chmod(const char* path, mode_t mode) { return insideScratch(path) ? ::chmod(path, mode) : refuse(); }

int zu_gate_chown(const char* path, uid_t owner, gid_t group) {
    return insideScratch(path) ? ::chown(path, owner, group) : refuse();
}

DIR* zu_gate_opendir(const char* path) {
    if (!insideScratch(path)) {
        errno = EACCES;
        return nullptr;
    }
    return ::opendir(path);
}

int zu_gate_chdir(const char*) { return refuse(); }

// No process is ever started from an input: a fork fails as on a machine
// without room for one, and so do the ways of starting a program.
pid_t zu_gate_fork() {
    errno = EAGAIN;
    return -1;
}
pid_t zu_gate_vfork() { return zu_gate_fork(); }

// Never reached, as no fork succeeds; an exec in the fuzzer's own process
// would end the run, so it is a finding.
int zu_gate_execl(const char*, const char*, ...) { finding("the editor tried to start a program"); }
int zu_gate_execlp(const char*, const char*, ...) { finding("the editor tried to start a program"); }
int zu_gate_execle(const char*, const char*, ...) { finding("the editor tried to start a program"); }
int zu_gate_execv(const char*, char* const*) { finding("the editor tried to start a program"); }
int zu_gate_execvp(const char*, char* const*) { finding("the editor tried to start a program"); }
int zu_gate_execve(const char*, char* const*, char* const*) { finding("the editor tried to start a program"); }

int zu_gate_system(const char*) {
    errno = EAGAIN;
    return -1;
}

std::FILE* zu_gate_popen(const char*, const char*) {
    errno = EAGAIN;
    return nullptr;
}

int zu_gate_posix_spawn(pid_t*, const char*, const void*, const void*, char* const*, char* const*) {
    return EAGAIN;
}
int zu_gate_posix_spawnp(pid_t*, const char*, const void*, const void*, char* const*, char* const*) {
    return EAGAIN;
}

// The editor's waits (messages shown for a moment, the match of a bracket)
// cost a fuzzer nothing.
int zu_gate_nanosleep(const struct timespec*, struct timespec*) { return 0; }

// Signals the editor sends itself (a stop) would stop the fuzzer.
int zu_gate_raise(int) { return 0; }
int zu_gate_kill(pid_t, int) { return 0; }

}  // extern "C"
