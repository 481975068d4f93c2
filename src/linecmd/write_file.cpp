// Writing lines to files: writeLines, and the commands that write (w, w!,
// w>>) or write and quit (wq, x, x!, and ZZ through them).
//
// A write never leaves the user's file damaged. The new text goes to a
// file of its own in the same directory and takes the old file's name
// only once every byte of it is on the disk, with the old file's
// permission bits; a symbolic link is written through to the file it
// names. Only where no such file can be made (a directory the user may not
// write, or a target that is not a plain file) is the file written in
// place. An append that fails is cut back to the old length.
#include <cstdio>
#include <cstring>

#include "linecmd/command_handlers.h"
#include "linecmd/command_words.h"
#include "linecmd/file_commands.h"
#include "motion/line_motions.h"
#include "platform/files.h"
#include "screen/message_line.h"
#include "screen/window.h"
#include "shell/file_list.h"
#include "shell/key_table.h"
#include "shell/options.h"
#include "text/line_list.h"
#include "text/text_helpers.h"

namespace zu {

namespace {

const char* const WRITE_NOT_COMPLETED = "\x02" "Write not completed -- check available disk" "\x01";

bool holdsLines(LineNode* first, std::int16_t count) {
    if (!first || !first->text || count < 1) return false;
    LineNode* last = walkNodes(first, static_cast<std::int16_t>(count - 1));
    return last && last->text;
}

// The backup is made on the first write of a name in a run; the table is
// compared by whole names (its own search would take a longer name that
// begins with this one for a partial match).
bool alreadyBackedUp(const char* name) {
    char key[FILE_NAME_SIZE + 1];
    char other[FILE_NAME_SIZE + 1];
    std::int16_t count = keyTableCount(backedUpFiles);
    for (std::int16_t i = 1; i <= count; ++i)
        if (keyTableGet(backedUpFiles, i, other, key, other, sizeof key) == 0 && std::strcmp(key, name) == 0)
            return true;
    return false;
}

// The directory and base name of path with the extension ".BAK" (a leading
// dot begins a name, not an extension); false when it would not fit.
bool backupNameFor(const char* path, char* out, std::size_t size) {
    const char* slash = std::strrchr(path, '/');
    const char* base = slash ? slash + 1 : path;
    const char* dot = std::strrchr(base, '.');
    std::size_t stem = dot && dot != base ? static_cast<std::size_t>(dot - path) : std::strlen(path);
    if (stem + 5 > size) return false;
    std::memcpy(out, path, stem);
    std::strcpy(out + stem, ".BAK");
    return true;
}

void showCantOpen(const char* name) { showMessage(joinPieces(nullptr, 4, "\x02", "Can't open \"", name, "\"\x01")); }

// Where the lines go, and what undoes a write that fails.
struct Destination {
    std::FILE* file = nullptr;
    char temp[FILE_NAME_SIZE] = "";  // empty when the target is written in place
    long oldLength = -1;             // for an append: the length to cut back to
};

// The new text under the target's name: the old file becomes the backup
// (when one is wanted) or simply goes. If the new file cannot take the
// name, the old one gets it back.
bool replaceTarget(const char* temp, const char* target, const char* backupName) {
    bool movedAside = false;
    if (backupName) {
        removeFile(backupName);
        movedAside = renameFile(target, backupName) == 0;
    }
    if (renameFile(temp, target) == 0) return true;
    if (movedAside) renameFile(backupName, target);
    return false;
}

void giveUp(const Destination& out, const char* target, bool existed) {
    if (out.temp[0]) {
        removeFile(out.temp);
    } else if (out.oldLength >= 0) {
        if (existed)
            truncateFile(target, out.oldLength);
        else
            removeFile(target);
    }
}

// The name a typed word gives: a drive alone ("a:") names the current file
// on that drive. false when it would not fit.
bool typedName(const char* typed, char* name) {
    const char* added = std::strlen(typed) == 2 && typed[1] == ':' ? currentFileName : "";
    return std::snprintf(name, FILE_NAME_SIZE, "%s%s", typed, added) < FILE_NAME_SIZE;
}

int writeTexts(std::FILE* file, LineNode* first, std::int16_t count) {
    LineNode* node = first;
    for (std::int16_t i = 0; i < count; ++i, node = node->next)
        if (writeText(file, node->text) != 0) return -1;
    return 0;
}

}  // namespace

int writeLines(LineNode* first, std::int16_t count, const char* name, char mode, char rule) {
    if (!holdsLines(first, count)) return -1;
    // Anything at the name exists, whether or not it can be read.
    FileFacts old = fileFacts(name);
    if (rule == WRITE_CHECK && old.exists) {
        showMessage(joinPieces(nullptr, 4, "\x02\"", name, "\" exists, use w! (or x!) to overwrite", "\x01"));
        return -1;
    }
    char target[FILE_NAME_SIZE];
    if (old.directory || !resolveLinks(name, target, sizeof target)) {
        showCantOpen(name);
        return -1;
    }
    // Only a plain file is backed up; the backup sits beside the file the
    // name leads to.
    char backupName[FILE_NAME_SIZE];
    bool makeBackup = backup == 'y' && old.regular && !alreadyBackedUp(name) &&
                      backupNameFor(target, backupName, sizeof backupName) && std::strcmp(backupName, target) != 0;

    Destination out;
    if (mode == 'a') {
        if (makeBackup) copyFile(target, backupName);
        out.file = openForWriting(target, true);
        if (out.file) out.oldLength = old.exists ? openFileLength(out.file) : 0;
        if (out.oldLength < 0) out.oldLength = 0;
    } else {
        // A new file starts private and gets the old one's bits at the end.
        if (!old.exists || old.regular)
            out.file = createFileBeside(target, out.temp, sizeof out.temp, old.exists ? 0600 : 0666);
        if (!out.file) {
            out.temp[0] = '\0';
            if (makeBackup) copyFile(target, backupName);
            out.file = openForWriting(target, false);
        }
    }
    if (!out.file) {
        showCantOpen(name);
        return -1;
    }

    clearMessageLine();
    if (mode == 'a') showText(1, "Appending to ");
    showText(3, "\"", name, "\"");
    std::setvbuf(out.file, nullptr, _IOFBF, WRITE_BUFFER_SIZE);
    bool written = writeTexts(out.file, first, count) == 0;
    if (written && out.temp[0] && old.exists) written = matchPermissions(out.file, old) == 0;
    written = closeDurably(out.file) == 0 && written;
    if (written && out.temp[0]) written = replaceTarget(out.temp, target, makeBackup ? backupName : nullptr);
    if (!written) {
        giveUp(out, target, old.exists);
        showMessage(WRITE_NOT_COMPLETED);
        return -1;
    }

    if (!alreadyBackedUp(name)) keyTableAdd(backedUpFiles, "", name, "");
    if (!old.exists) showText(1, " [New file]");
    showText(5, " ", formatNumber(count), " lines, ", formatLong(countChars(first, count)), " characters");
    returnToTextCursor();
    return 0;
}

int writeBuffer(const char* name, char rule) {
    if (writeLines(headNode->next, static_cast<std::int16_t>(lastLineNo + 1), name, 'w', rule) != 0) return -1;
    modifiedFlag = 'n';
    return 0;
}

// Without a range the whole buffer is written; without a name all three
// replace the current file, so "w>>" alone does not append.
int writeCommand(LineCommand& command, const char* word) {
    std::int16_t first = command.rangeGiven ? command.first : 0;
    std::int16_t last = command.rangeGiven ? command.last : lastLineNo;
    const char* typed = nextCommandWord(" ");
    char name[FILE_NAME_SIZE];
    char mode = 'w';
    char rule = WRITE_ANYWAY;
    if (typed[0] == '\0') {
        command.keepQuitWarning = true;
        std::strcpy(name, currentFileName);
    } else {
        if (!typedName(typed, name)) return -1;
        if (std::strcmp(word, "w>>") == 0)
            mode = 'a';
        else if (std::strcmp(word, "w") == 0)
            rule = WRITE_CHECK;
    }
    int result = writeLines(nodeAtLine(first), static_cast<std::int16_t>(last - first + 1), name, mode, rule);
    if (result == 0 && first == 0 && last == lastLineNo) modifiedFlag = 'n';
    return result;
}

// ZZ and wq: write when there is something to write, then quit.
int writeAndQuit(LineCommand& command) {
    command.keepQuitWarning = true;
    if (modifiedFlag == 'y' && writeBuffer(currentFileName, WRITE_ANYWAY) != 0) return -1;
    return quitCommand(command);
}

// With a name, x writes it as "w name" would (refusing an existing file;
// x! overwrites) and quits. The quit is a command of its own: its warning
// about more files does not outlast this command.
int exitCommand(LineCommand& command, const char* word) {
    const char* typed = nextCommandWord(" ");
    if (typed[0] == '\0') return writeAndQuit(command);
    char name[FILE_NAME_SIZE];
    if (!typedName(typed, name)) return -1;
    if (writeBuffer(name, std::strcmp(word, "x!") == 0 ? WRITE_ANYWAY : WRITE_CHECK) != 0) return -1;
    LineCommand quit = command;
    return quitCommand(quit);
}

}  // namespace zu
