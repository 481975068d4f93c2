// Writing lines to files: writeLines, and the commands that write (w, w!,
// w>>) or write and quit (wq, x, x!, and ZZ through them).
//
// A write never loses the user's text. The new text goes to a file of its
// own in the same directory and takes the old file's name only once every
// byte of it is on the disk, with the old file's owner and permission
// bits; a symbolic link is written through to the file it names. A file
// that a new one cannot stand in for (other hard links to it, set-user-ID,
// set-group-ID or sticky bits, an owner or group the user cannot give a
// new file), or one that no new file can be made beside, is written in
// place: first its old text is copied to the user's temporary directory,
// and a write that fails puts it back. A device or FIFO is simply written;
// it holds no old text. An append that fails is cut back to the old
// length. A backup that cannot be made completely stops the write, and so
// does anything but a plain file at the backup's name. Should the program
// be ended while it writes (hangup, terminate), the way out puts the old
// text back into a file written in place and cuts an append back.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/message_line.h"
#include "linecmd/command_handlers.h"
#include "linecmd/command_words.h"
#include "linecmd/file_commands.h"
#include "linecmd/file_list.h"
#include "motion/line_motions.h"
#include "options/option_values.h"
#include "platform/files.h"
#include "platform/partial_file.h"
#include "screen/window.h"
#include "text/key_table.h"
#include "text/line_ends.h"
#include "text/line_list.h"
#include "text/text_helpers.h"

namespace zu {

namespace {

const char* const WRITE_NOT_COMPLETED = CODE_HIGHLIGHT "Write not completed -- check available disk" CODE_NORMAL;

// A write that failed for error: a full disk as the editor has always put
// it, any other reason (a file-size limit, a name too long) in the
// system's words, for "check available disk" would send the user looking
// in the wrong place.
const char* notCompleted(int error) {
    const char* reason = failureText(error);
    if (!reason) return WRITE_NOT_COMPLETED;
    return joinPieces(nullptr, CODE_HIGHLIGHT "Write not completed -- ", reason, CODE_NORMAL);
}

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
        if (keyTableGet(backedUpFiles, i, other, key, other, sizeof key) == Outcome::done && std::strcmp(key, name) == 0)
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

void showCantOpen(const char* name) {
    showMessage(joinPieces(nullptr, CODE_HIGHLIGHT, "Can't open \"", name, "\"" CODE_NORMAL));
}

void showRefusal(const char* before, const char* name, const char* after, const char* more = "") {
    showMessage(joinPieces(nullptr, CODE_HIGHLIGHT, before, name, after, more, CODE_NORMAL));
}

// Where the lines go, and what undoes a write that fails. The way out (a
// hangup, a terminate) is told of a write in place or an append while it
// lasts, so that it too can undo it; it forgets on every way out of the
// write.
struct Destination {
    std::FILE* file = nullptr;
    char temp[FILE_NAME_SIZE] = "";      // the new file beside the target, until it takes the name
    char oldText[FILE_NAME_SIZE] = "";   // in-place write: the copy of the old text
    long oldLength = -1;                 // append: the length to cut back to
    bool made = false;                   // written in place as a new file: removed on failure
    ~Destination() { forgetChangeInPlace(); }
};

// The new text under the target's name: the old file becomes the backup
// (when one is wanted) or simply goes. If the new file cannot take the
// name, the old one gets it back.
bool replaceTarget(const char* temp, const char* target, const char* backupName) {
    bool movedAside = false;
    if (backupName) {
        removeFile(backupName);
        movedAside = renameFile(target, backupName) == Outcome::done;
    }
    errno = 0;
    if (renameFile(temp, target) == Outcome::done) return true;
    const int error = errno;
    if (movedAside) renameFile(backupName, target);
    errno = error;
    return false;
}

void dropTemp(Destination& out) {
    removeFile(out.temp);
    forgetPartialFile();
    out.temp[0] = '\0';
}

// The copy of the old text is no longer needed: the file holds the old
// text or the whole new one. It is the write's partial file until it is
// gone, so that an exit just then does not leave it behind.
void dropCopy(Destination& out) {
    notePartialFile(out.oldText);
    forgetChangeInPlace();
    removeFile(out.oldText);
    forgetPartialFile();
    out.oldText[0] = '\0';
}

// Undoes what a failed write did to the target. false when the old text
// of an in-place write could not be put back: its copy then stays.
bool giveUp(Destination& out, const char* target, const FileFacts& old) {
    if (out.temp[0]) {
        dropTemp(out);
    } else if (out.oldText[0]) {
        if (restoreCopy(out.oldText, target, old.mode) == Outcome::failed) return false;
        dropCopy(out);
    } else if (out.oldLength >= 0) {
        if (old.exists)
            truncateFile(target, out.oldLength);
        else
            removeFile(target);
    } else if (out.made) {
        removeFile(target);
    }
    return true;
}

void showBackupRefused(const char* backupName) {
    showRefusal("Can't make backup \"", backupName, "\" -- not a plain file");
}

// A copy of the file as the backup; one cut short is removed again (by
// copyFile), and something other than a plain file at its name is left.
bool copyBackup(const char* target, const char* backupName) {
    // Until it is complete the backup is the write's half-made file.
    notePartialFile(backupName);
    errno = 0;
    const CopyResult copied = copyFile(target, backupName);
    const int error = errno;
    forgetPartialFile();
    if (copied == CopyResult::refused) {
        showBackupRefused(backupName);
    } else if (copied == CopyResult::failed) {
        const char* reason = failureText(error);
        showRefusal("Backup \"", backupName, "\" not completed -- ", reason ? reason : "check available disk");
    }
    return copied == CopyResult::copied;
}

// A new file beside the target that can stand in for it: false (and
// nothing made) when the target must keep its inode, or when the new file
// cannot be given the target's owner and group.
bool openBeside(Destination& out, const char* target, const FileFacts& old) {
    constexpr unsigned SPECIAL_BITS = 07000;  // set-user-ID, set-group-ID, sticky
    if (old.exists && (old.links > 1 || (old.mode & SPECIAL_BITS) != 0)) return false;
    // A new file starts private and gets the old one's bits at the end.
    out.file = createFileBeside(target, out.temp, sizeof out.temp, old.exists ? 0600 : 0666);
    if (!out.file) {
        out.temp[0] = '\0';
        return false;
    }
    // A file whose owner or extended attributes (its access control list,
    // its security label) a new one cannot be given is written where it is.
    if (old.exists && (matchOwner(out.file, old) == Outcome::failed || matchAttributes(out.file, target) == Outcome::failed)) {
        std::fclose(out.file);
        out.file = nullptr;
        dropTemp(out);
        return false;
    }
    return true;
}

// Why the copy of the old text could not be made: the temporary directory
// full, missing or closed to the user is "no room" for it; anything else
// in the system's words.
const char* copyFailure(int error) {
    const char* reason = failureText(error);
    const bool noPlace = error == ENOENT || error == ENOTDIR || error == EACCES || error == EROFS;
    return !reason || noPlace ? "no room for a copy" : reason;
}

// The existing plain file target opened to be written where it is, its old
// text copied away first and room for the new text made; false with the
// message shown (and nothing changed) when that cannot be done safely.
// While the target is being rewritten the copy is the only whole old text:
// the way out puts it back rather than removing it.
bool openInPlaceSafely(Destination& out, const char* name, const char* target, const FileFacts& old,
                       long long newLength) {
    errno = 0;
    if (keepCopy(target, out.oldText, sizeof out.oldText) == Outcome::failed) {
        out.oldText[0] = '\0';
        showRefusal("Can't write \"", name, "\" safely -- ", copyFailure(errno));
        return false;
    }
    // From here on the way out puts the copy back; until now it was the
    // write's partial file, removed on the way out.
    noteRewriteInPlace(target, out.oldText, old.mode);
    forgetPartialFile();
    out.file = openInPlace(target);
    const bool opened = out.file != nullptr;
    errno = 0;
    if (opened && reserveSpace(out.file, newLength) == Outcome::done) return true;
    const int error = errno;
    if (opened) std::fclose(out.file);
    out.file = nullptr;
    dropCopy(out);
    // A disk without room for the new text is found before the file is touched.
    if (opened)
        showMessage(notCompleted(error));
    else
        showCantOpen(name);
    return false;
}

// A write of the current file that would overwrite a change some other
// program made since the buffer was loaded. A file deleted since is simply
// written again; a device or pipe keeps no text to lose, but a plain file
// that became one (a FIFO, a link to a device, a directory) was changed:
// the lines would go somewhere else than the file they were read from.
bool changedOnDisk(const FileFacts& now) {
    if (!now.exists) return false;
    if (!now.regular && !(loadedFileFacts.exists && loadedFileFacts.regular)) return false;
    return !sameVersion(now, loadedFileFacts);
}

// The name a typed word gives: a drive alone ("a:") names the current file
// on that drive. false when it would not fit.
bool typedName(const char* typed, char* name) {
    const char* added = std::strlen(typed) == 2 && typed[1] == ':' ? currentFileName : "";
    return std::snprintf(name, FILE_NAME_SIZE, "%s%s", typed, added) < FILE_NAME_SIZE;
}

// The lines go out gathered in a block, each newline as CR LF or as it
// is by the buffer's line ends, as writeText writes them; a text too large
// for the block goes on its own. characters is the bytes written.
Outcome writeTexts(std::FILE* file, LineNode* first, std::int16_t count, std::int32_t& characters) {
    characters = 0;
    const bool crlf = writesCrLf();
    constexpr std::size_t BLOCK = 64 * 1024;
    // Scratch, not state: nothing in it carries from one write to the next,
    // so it stays out of linecmdLayerState and a fresh editor does not touch
    // it.
    static char block[BLOCK];
    std::size_t filled = 0;
    auto flush = [&] {
        bool written = filled == 0 || writeRawBytes(file, block, filled);
        filled = 0;
        return written;
    };
    LineNode* node = first;
    for (std::int16_t i = 0; i < count; ++i, node = node->next) {
        const char* text = node->text;
        const std::size_t length = std::strlen(text);
        characters += static_cast<std::int32_t>(length + (crlf ? 1 : 0));
        // Every byte, and one more for each newline at most.
        if (filled + 2 * length > BLOCK) {
            if (!flush()) return Outcome::failed;
            if (2 * length > BLOCK) {
                if (writeText(file, text, crlf) == Outcome::failed) return Outcome::failed;
                continue;
            }
        }
        if (!crlf) {
            std::memcpy(block + filled, text, length);
            filled += length;
            continue;
        }
        for (const char* p = text;;) {
            const char* newline = static_cast<const char*>(std::memchr(p, '\n', length - static_cast<std::size_t>(p - text)));
            const std::size_t n = newline ? static_cast<std::size_t>(newline - p) : length - static_cast<std::size_t>(p - text);
            std::memcpy(block + filled, p, n);
            filled += n;
            if (!newline) break;
            block[filled++] = '\r';
            block[filled++] = '\n';
            p = newline + 1;
        }
    }
    if (!flush()) return Outcome::failed;
    return outcomeOf(!std::ferror(file));
}

// writeLines once its lines are known to be there; old is what is at the
// name now.
Outcome writeToFile(LineNode* first, std::int16_t count, const char* name, WriteMode mode, WriteRule rule,
                const FileFacts& old) {
    if (rule == WRITE_CHECK && old.exists) {
        showMessage(
            joinPieces(nullptr, CODE_HIGHLIGHT "\"", name, "\" exists, use w! (or x!) to overwrite", CODE_NORMAL));
        return Outcome::failed;
    }
    if (rule == WRITE_UNLESS_CHANGED && changedOnDisk(old)) {
        showRefusal("\"", name, "\" changed on disk since it was read, use w! to overwrite");
        return Outcome::failed;
    }
    char target[FILE_NAME_SIZE];
    // A file the user may not write is not replaced either: the new file
    // beside it would take its name regardless of its permissions.
    if (old.directory || !resolveLinks(name, target, sizeof target) || (old.regular && !mayWrite(target))) {
        showCantOpen(name);
        return Outcome::failed;
    }
    // Only a plain file is backed up; the backup sits beside the file the
    // name leads to.
    char backupName[FILE_NAME_SIZE];
    bool makeBackup = backup && old.regular && !alreadyBackedUp(name) &&
                      backupNameFor(target, backupName, sizeof backupName) && std::strcmp(backupName, target) != 0;
    // The backup replaces only a plain file: a FIFO there would hold the
    // copy up for ever, a link would take it elsewhere, and whatever else
    // is there is the user's. Found before anything is touched.
    if (makeBackup && otherThanPlainFileAt(backupName)) {
        showBackupRefused(backupName);
        return Outcome::failed;
    }

    Destination out;
    bool lonePipe = false;
    if (mode == WriteMode::append) {
        if (makeBackup && !copyBackup(target, backupName)) return Outcome::failed;
        out.file = openForWriting(target, true, false, &lonePipe);
        if (out.file) out.oldLength = old.exists ? openFileLength(out.file) : 0;
        if (out.oldLength < 0) out.oldLength = 0;
        // A plain file is cut back on the way out too; a device or pipe
        // keeps no length.
        if (out.file && openFileFacts(out.file).regular) noteAppend(target, out.oldLength, !old.exists);
    } else if (old.regular) {
        if (!openBeside(out, target, old)) {
            if (!openInPlaceSafely(out, name, target, old, fileSizeOf(first, count))) return Outcome::failed;
            if (makeBackup && !copyBackup(target, backupName)) {
                std::fclose(out.file);
                dropCopy(out);
                return Outcome::failed;
            }
        }
    } else if (old.exists || !openBeside(out, target, old)) {
        // A device or pipe is written where it is; a new file that cannot
        // be made beside is made where it is too.
        out.file = openForWriting(target, false, false, &lonePipe);
        out.made = !old.exists;
    }
    if (!out.file) {
        if (lonePipe)
            showRefusal("\"", name, "\" is a pipe with no reader");
        else
            showCantOpen(name);
        return Outcome::failed;
    }

    clearMessageLine();
    if (mode == WriteMode::append) showText("Appending to ");
    showText("\"", name, "\"");
    std::setvbuf(out.file, nullptr, _IOFBF, WRITE_BUFFER_SIZE);
    std::int32_t characters = 0;
    // The steps in turn; the first that fails gives the reason shown.
    bool written = true;
    int error = 0;
    auto step = [&](auto&& action) {
        if (!written) return;
        errno = 0;
        written = action();
        if (!written) error = errno;
    };
    step([&] { return writeTexts(out.file, first, count, characters) == Outcome::done; });
    if (out.oldText[0]) step([&] { return endAtWritten(out.file) == Outcome::done; });
    // The bits go on after the last byte: a write by an unprivileged user
    // clears set-user-ID. A file written in place keeps them if it can.
    step([&] { return std::fflush(out.file) == 0; });
    if (out.temp[0] && old.exists) step([&] { return matchPermissions(out.file, old) == Outcome::done; });
    if (written && out.oldText[0]) matchPermissions(out.file, old);
    errno = 0;
    const bool closed = closeDurably(out.file) == Outcome::done;
    if (written && !closed) {
        written = false;
        error = errno;
    }
    if (out.temp[0]) {
        step([&] { return replaceTarget(out.temp, target, makeBackup ? backupName : nullptr); });
        if (written) forgetPartialFile();
    }
    if (!written) {
        if (giveUp(out, target, old))
            showMessage(notCompleted(error));
        else
            showRefusal("Write not completed -- old text kept in \"", out.oldText, "\"");
        return Outcome::failed;
    }
    // The new text is whole: the way out leaves it (and removes the copy of
    // the old text, should it come before the copy is gone).
    if (out.oldText[0]) dropCopy(out);
    forgetChangeInPlace();

    if (!alreadyBackedUp(name)) keyTableAdd(backedUpFiles, "", name, "");
    if (!old.exists) showText(" [New file]");
    showText(" ", formatNumber(count), " lines, ", formatLong(characters), " characters");
    returnToTextCursor();
    return Outcome::done;
}

}  // namespace

Outcome writeLines(LineNode* first, std::int16_t count, const char* name, WriteMode mode, WriteRule rule) {
    if (!holdsLines(first, count)) return Outcome::failed;
    // Anything at the name exists, whether or not it can be read.
    FileFacts old = fileFacts(name);
    const bool currentFile = std::strcmp(name, currentFileName) == 0 ||
                             (old.exists && loadedFileFacts.exists && old.deviceId == loadedFileFacts.deviceId &&
                              old.inode == loadedFileFacts.inode);
    const bool asLoaded = currentFile && sameVersion(old, loadedFileFacts);
    // The empty line of an empty or new file, unchanged, is no line of the
    // file: an empty file written back stays empty.
    const std::int16_t written = count == 1 && first == headNode->next && bufferIsEmptyFile() ? 0 : count;
    Outcome result = writeToFile(first, written, name, mode, rule, old);
    // Once lines of the buffer went out, its empty line is a line like any.
    if (result == Outcome::done && written > 0 && first == headNode->next && count == lastLineNo + 1)
        bufferFromEmptyFile = false;
    // The editor's own write is the version read from now on; so is the
    // file a failed write put back (its time may have moved).
    if (result == Outcome::done ? currentFile : asLoaded) loadedFileFacts = fileFacts(name);
    return result;
}

Outcome writeBuffer(const char* name, WriteRule rule) {
    auto lines = static_cast<std::int16_t>(lastLineNo + 1);
    if (writeLines(headNode->next, lines, name, WriteMode::replace, rule) == Outcome::failed) return Outcome::failed;
    modifiedFlag = false;
    return Outcome::done;
}

// Without a range the whole buffer is written; without a name all three
// replace the current file, so "w>>" alone does not append, and only "w!"
// overwrites a change made to it on disk by another program.
Outcome writeCommand(LineCommand& command, const char* word) {
    std::int16_t first = command.rangeGiven ? command.first : 0;
    std::int16_t last = command.rangeGiven ? command.last : lastLineNo;
    const char* typed = nextCommandWord(" ");
    char name[FILE_NAME_SIZE];
    WriteMode mode = WriteMode::replace;
    WriteRule rule = WRITE_ANYWAY;
    if (typed[0] == '\0') {
        command.keepQuitWarning = true;
        std::strcpy(name, currentFileName);
        if (std::strcmp(word, "w!") != 0) rule = WRITE_UNLESS_CHANGED;
    } else {
        if (!typedName(typed, name)) return Outcome::failed;
        if (std::strcmp(word, "w>>") == 0)
            mode = WriteMode::append;
        else if (std::strcmp(word, "w") == 0)
            rule = WRITE_CHECK;
    }
    Outcome result = writeLines(nodeAtLine(first), static_cast<std::int16_t>(last - first + 1), name, mode, rule);
    if (result == Outcome::done && first == 0 && last == lastLineNo) modifiedFlag = false;
    return result;
}

namespace {

// Write when there is something to write, then quit.
Outcome writeCurrentAndQuit(LineCommand& command, WriteRule rule) {
    command.keepQuitWarning = true;
    if (modifiedFlag && writeBuffer(currentFileName, rule) == Outcome::failed) return Outcome::failed;
    return quitCommand(command);
}

}  // namespace

// ZZ and wq.
Outcome writeAndQuit(LineCommand& command) { return writeCurrentAndQuit(command, WRITE_UNLESS_CHANGED); }

// With a name, x writes it as "w name" would (refusing an existing file;
// x! overwrites) and quits. The quit is a command of its own: its warning
// about more files does not outlast this command.
Outcome exitCommand(LineCommand& command, const char* word) {
    const bool force = std::strcmp(word, "x!") == 0;
    const char* typed = nextCommandWord(" ");
    if (typed[0] == '\0') return writeCurrentAndQuit(command, force ? WRITE_ANYWAY : WRITE_UNLESS_CHANGED);
    char name[FILE_NAME_SIZE];
    if (!typedName(typed, name)) return Outcome::failed;
    if (writeBuffer(name, force ? WRITE_ANYWAY : WRITE_CHECK) == Outcome::failed) return Outcome::failed;
    LineCommand quit = command;
    return quitCommand(quit);
}

}  // namespace zu
