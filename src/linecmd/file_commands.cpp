// Moving between files: loading a file into the buffer, the edit commands
// (e, e!, e#, we), the file list (n, rew, ar), the alternate file (^^),
// file information (f, ^G) and quitting (q, q!).
#include "linecmd/file_commands.h"

#include <cstdio>
#include <cstring>

#include "base/scope_guard.h"
#include "console/console.h"
#include "console/editor_exit.h"
#include "console/message_line.h"
#include "edit/registers.h"
#include "linecmd/command_handlers.h"
#include "linecmd/command_words.h"
#include "linecmd/file_list.h"
#include "linecmd/line_command.h"
#include "motion/line_motions.h"
#include "options/option_values.h"
#include "platform/files.h"
#include "screen/window.h"
#include "text/key_table.h"
#include "text/line_ends.h"
#include "text/text_view.h"
#include "text/marks.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"

namespace zu {

void noteLoadedFile(std::FILE* file, const char* name) {
    loadedFileFacts = file ? openFileFacts(file) : fileFacts(name);
}

const char* pipeWithoutWriter(const char* name) {
    return joinPieces(nullptr, CODE_HIGHLIGHT "\"", name, "\" is a pipe with no writer" CODE_NORMAL);
}

namespace {

const char* const NO_WRITE_SINCE_CHANGE =
    CODE_HIGHLIGHT "No write since last change -- (\":e!\" or \":tag!\" overrides)" CODE_NORMAL;
// Loading a file is the last step of leaving the old one, whose lines are
// already gone; a file that cannot be loaded ends the program.
const char* const LOAD_FAILED = "File too big";

// Copies a file name into one of the name buffers; a name that does not
// fit is refused rather than cut, which would name some other file.
bool setName(char* buffer, const char* name) {
    if (std::strlen(name) >= FILE_NAME_SIZE) return false;
    std::strcpy(buffer, name);
    return true;
}

// The buffer becomes one empty line. The unnamed register is emptied
// first: it may refer to the lines that go.
void clearBuffer() {
    emptyRegister(unnamedRegister);
    auto count = static_cast<std::int16_t>(lastLineNo + 1);
    LineNode* first = headNode->next;
    if (first != tailNode && count > 0) {
        unlinkLines(first, count);
        freeLines(first, count);
    }
    dropMarksInLines(0, count);
    LineNode* empty = newLineNode("\n");
    linkChainAfter(empty, 1, headNode);
    lastLineNo = 0;
    curLine = empty;
    curLineNo = 0;
    curCol = 0;
    cursorRow = 0;
    wantedColumn = 0;
    cursorScreenCol = 0;
}

// After a file was read in below the empty line that clearBuffer left,
// that line goes; the cursor is on the first line of the file.
void dropLeadingEmptyLine() {
    LineNode* empty = headNode->next;
    unlinkLines(empty, 1);
    freeLines(empty, 1);
    shiftMarksBelow(0, -1);
    lastLineNo = static_cast<std::int16_t>(lastLineNo - 1);
    curLine = headNode->next;
    curLineNo = 0;
    curCol = 0;
    cursorRow = 0;
}

// e with a file name, after its own checks: the name (empty or "%" for the
// current file) is looked up as a wildcard, and the file is loaded.
Outcome editNamed(const char* name) {
    if (name[0] != '\0' && std::strcmp(name, "%") != 0) {
        char found[FILE_NAME_SIZE];
        const char* chosen = expandWildcard(name, found, WildcardMatch::first) ? found : name;
        if (std::strlen(chosen) >= FILE_NAME_SIZE) return Outcome::failed;
        std::strcpy(alternateFileName, currentFileName);
        std::strcpy(currentFileName, chosen);
    }
    if (editFile() == Outcome::failed) abortWithMessage(LOAD_FAILED);
    return Outcome::done;
}

// Entry index of the file list becomes the current file (n and rew).
Outcome editListEntry(std::int16_t index, const char* missing) {
    char name[FILE_NAME_SIZE + 1];
    if (keyTableGet(fileList, index, name, name, name, sizeof name) == Outcome::failed) {
        if (missing) showMessage(missing);
        return Outcome::failed;
    }
    if (std::strlen(name) >= FILE_NAME_SIZE) return Outcome::failed;
    // Without aw the changes are given up.
    if (aw && modifiedFlag && writeBuffer(currentFileName, WRITE_UNLESS_CHANGED) == Outcome::failed)
        return Outcome::failed;
    std::strcpy(alternateFileName, currentFileName);
    std::strcpy(currentFileName, name);
    currentFileIndex = index;
    if (editFile() == Outcome::failed) abortWithMessage(LOAD_FAILED);
    return Outcome::done;
}

}  // namespace

Outcome editFile() {
    showWait();
    alternateLine = curLineNo;
    alternateColumn = curCol;
    {
        ScopedValue quiet(screenState, SCREEN_SUPPRESSED);
        clearBuffer();
    }
    bool lonePipe = false;
    // The file is opened once: a pipe opened, closed and opened again would
    // lose what its writer had already put in it.
    if (std::FILE* file = openForReading(currentFileName, &lonePipe)) {
        // Taken before the read, so that a change made while it reads
        // counts as a change.
        noteLoadedFile(file, currentFileName);
        FileRead read;
        {
            ScopedValue quiet(screenState, SCREEN_SUPPRESSED);
            read = readOpenFileIntoBuffer(file, currentFileName, 1, 0, true);
            if (read == FileRead::failed) {
                // The old lines went before the read, and the failed read
                // leaves only the empty line clearBuffer made: nothing of
                // the user's is unsaved, and the end of the program that
                // follows must not rescue that line as if it were.
                modifiedFlag = false;
                return Outcome::failed;
            }
            if (read == FileRead::done) dropLeadingEmptyLine();
        }
        redrawWindow();
        modifiedFlag = false;
        // An empty file is an empty buffer, as a new file is.
        if (read == FileRead::done)
            fileInformation();
        else
            showMessage(loadEmptyFile(currentFileName, true));
    } else {
        noteLoadedFile(nullptr, currentFileName);
        redrawWindow();
        modifiedFlag = false;
        const char* summary = loadEmptyFile(currentFileName, false);
        showMessage(lonePipe ? pipeWithoutWriter(currentFileName) : summary);
    }
    forgetUndo();
    emptyRegister(unnamedRegister);
    return Outcome::done;
}

// "we alt" when aw asks for it, else "e alt"; the edit refuses a changed
// buffer the write did not save. Called directly, not through command
// texts, so an alternate name with blanks in it stays one name.
Outcome switchToAlternateFile() {
    if (std::strcmp(alternateFileName, currentFileName) == 0) {
        showMessage(CODE_HIGHLIGHT "No alternate file" CODE_NORMAL);
        return Outcome::failed;
    }
    std::int16_t line = alternateLine;
    std::int16_t column = alternateColumn;
    char name[FILE_NAME_SIZE];
    std::strcpy(name, alternateFileName);
    quitWarned = false;
    if (aw && modifiedFlag) writeBuffer(currentFileName, WRITE_UNLESS_CHANGED);
    if (modifiedFlag) {
        showMessage(NO_WRITE_SINCE_CHANGE);
        return Outcome::failed;
    }
    if (editNamed(name) == Outcome::failed) return Outcome::failed;
    gotoLine(line);
    moveRight(column);
    return fileInformation();
}

Outcome editCommand(LineCommand& command, const char* word) {
    if (std::strcmp(word, "e#") == 0) {
        command.keepQuitWarning = true;
        return switchToAlternateFile();
    }
    if (std::strcmp(word, "e") == 0 && modifiedFlag) {
        showMessage(NO_WRITE_SINCE_CHANGE);
        return Outcome::failed;
    }
    const char* name = nextCommandWord(" ");
    bool startGiven = name[0] == '+';
    if (startGiven) {
        setStartCommand(name + 1);
        name = nextCommandWord(" ");
    }
    if (name[0] == '#') return switchToAlternateFile();
    if (editNamed(name) == Outcome::failed) return Outcome::failed;
    if (startGiven) runStartCommand();
    return Outcome::done;
}

// The write's result does not matter here: when it failed the buffer is
// still changed and the edit refuses it.
Outcome writeThenEdit(const char* name) {
    writeBuffer(currentFileName, WRITE_UNLESS_CHANGED);
    char text[FILE_NAME_SIZE + 8];
    if (std::snprintf(text, sizeof text, "e %s", name) >= static_cast<int>(sizeof text)) return Outcome::failed;
    return runLineCommand(text);
}

// With a word the list is made anew and rewound, and the command succeeds
// whatever the rewind gave.
Outcome nextCommand() {
    const char* word = nextCommandWord(" =");
    if (word[0] != '\0') {
        buildFileList(0, nullptr, word);
        rewindCommand();
        return Outcome::done;
    }
    return editListEntry(static_cast<std::int16_t>(currentFileIndex + 1),
                         CODE_HIGHLIGHT "No more files to edit" CODE_NORMAL);
}

Outcome rewindCommand() { return editListEntry(1, nullptr); }

Outcome argsCommand() {
    std::int16_t count = keyTableCount(fileList);
    if (count < 1) return Outcome::failed;
    clearMessageLine();
    std::int32_t width = 0;
    char name[FILE_NAME_SIZE + 1];
    // A list wider than the row wraps onto the rows above the message line
    // (it scrolls the screen, and the window is painted again after the
    // wait), unlike a message, which is cut.
    for (std::int16_t i = 1; i <= count; ++i) {
        keyTableGet(fileList, i, name, name, name, sizeof name);
        auto length = static_cast<std::int32_t>(std::strlen(name));
        bool current = std::strcmp(name, currentFileName) == 0;
        if (current) conPutString("[");
        conPutString(name);
        conPutString(current ? "] " : " ");
        width += length + (current ? 3 : 1);
    }
    if (width < screenWidth - 1) {
        returnToTextCursor();
        return Outcome::done;
    }
    conClearToEol();
    conNewline();
    waitForReturn(0);
    return Outcome::done;
}

Outcome fileInformation() {
    auto lines = static_cast<std::int16_t>(lastLineNo + 1);
    LineNode* first = headNode->next;
    std::int32_t percent = (static_cast<std::int32_t>(curLineNo + 1) * 10049 / lines) / 100;
    char counts[MESSAGE_BUFFER_SIZE];
    std::snprintf(counts, sizeof counts, " line %d of %d --%ld%%--   %ld chars of %ld", curLineNo + 1, lines,
                  static_cast<long>(percent), static_cast<long>(fileSizeOf(first, curLineNo)),
                  static_cast<long>(fileSizeOf(first, lines)));
    // A long name is cut on the message line.
    showMessage(joinPieces(nullptr, "\"", currentFileName, "\"", modifiedFlag ? " [modified]" : "", bufferViewLabel(),
                           counts));
    return Outcome::done;
}

// A new name makes the buffer a changed one: it has not been written
// under that name.
Outcome fileCommand() {
    const char* word = nextCommandWord(" =");
    if (word[0] != '\0') {
        if (!setName(currentFileName, word)) return Outcome::failed;
        modifiedFlag = true;
        // Nothing was read from the new name: a file there is not ours to
        // overwrite without w!.
        loadedFileFacts = FileFacts{};
    }
    return fileInformation();
}

Outcome quitCommand(LineCommand& command) {
    auto remaining = static_cast<std::int16_t>(keyTableCount(fileList) - currentFileIndex);
    if (modifiedFlag) {
        showMessage(CODE_HIGHLIGHT "No write since last change, (\"q!\" overrides)" CODE_NORMAL);
        command.keepQuitWarning = true;
        return Outcome::done;
    }
    if (remaining < 1 || quitWarned) quitNow();
    showMessage(joinPieces(nullptr, CODE_HIGHLIGHT, formatNumber(remaining), " more file(s) to edit", CODE_NORMAL));
    quitWarned = true;
    command.keepQuitWarning = true;
    return Outcome::failed;
}

void quitNow() {
    conGoto(0, bottomRow);
    exitEditor(nullptr);
}

}  // namespace zu
