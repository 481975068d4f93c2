#include "platform/partial_file.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/write_all.h"

namespace zu {

namespace {

// Room for any path the system takes; a signal handler reads the name, so
// it is plain storage, with a flag written after it.
constexpr std::size_t PARTIAL_NAME_SIZE = 4096;

char partialName[PARTIAL_NAME_SIZE];
volatile std::sig_atomic_t partialNoted = 0;

// The user's file a write changes where it is; the kind is written last,
// once everything it needs is in place.
enum : int { NO_CHANGE, REWRITE, APPEND, APPEND_MADE };
volatile std::sig_atomic_t changeKind = NO_CHANGE;
char changedFile[PARTIAL_NAME_SIZE];
char oldTextCopy[PARTIAL_NAME_SIZE];
unsigned changedMode = 0;
long long appendedFrom = 0;

bool copyName(char* to, const char* name) {
    if (!name) return false;
    std::size_t length = std::strlen(name);
    if (length == 0 || length >= PARTIAL_NAME_SIZE) return false;
    std::memcpy(to, name, length + 1);
    return true;
}

void say(const char* text) { writeAll(STDERR_FILENO, text, std::strlen(text)); }

// The old text back into the file, byte for byte over what the write made
// of it, then cut at its end: it needs no new room on the disk.
bool putOldTextBack() {
    int in = ::open(oldTextCopy, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    int out = ::open(changedFile, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat st;
    bool ok = out >= 0 && ::fstat(in, &st) == 0;
    char buffer[8192];
    while (ok) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // A plain file never answers that it is full for now, so this
        // never waits, in a signal handler as it may be.
        ok = writeAll(out, buffer, static_cast<std::size_t>(n));
    }
    ok = ok && ::ftruncate(out, st.st_size) == 0 && ::fsync(out) == 0;
    if (ok) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
        ::fchmod(out, static_cast<mode_t>(changedMode));
    }
    ::close(in);
    if (out >= 0 && ::close(out) != 0) ok = false;
    return ok;
}

volatile std::sig_atomic_t copyKeptUnsaid = 0;

void undoChangeInPlace() {
    const int kind = changeKind;
    changeKind = NO_CHANGE;
    if (kind == REWRITE) {
        if (putOldTextBack()) {
            ::unlink(oldTextCopy);
            return;
        }
        // The copy is then the only whole old text: it stays, and the user
        // is told where once the terminal shows its own screen again (said
        // now, the words would be lost with the editor's screen).
        copyKeptUnsaid = 1;
    } else if (kind == APPEND) {
        int fd = ::open(changedFile, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) {
            ::ftruncate(fd, static_cast<off_t>(appendedFrom));
            ::close(fd);
        }
    } else if (kind == APPEND_MADE) {
        ::unlink(changedFile);
    }
}

}  // namespace

void notePartialFile(const char* name) {
    partialNoted = 0;
    if (copyName(partialName, name)) partialNoted = 1;
}

void forgetPartialFile() { partialNoted = 0; }

bool noteRewriteInPlace(const char* target, const char* copy, unsigned mode) {
    changeKind = NO_CHANGE;
    if (!copyName(changedFile, target) || !copyName(oldTextCopy, copy)) return false;
    changedMode = mode;
    changeKind = REWRITE;
    return true;
}

bool noteAppend(const char* target, long long length, bool made) {
    changeKind = NO_CHANGE;
    if (!copyName(changedFile, target)) return false;
    appendedFrom = length < 0 ? 0 : length;
    changeKind = made ? APPEND_MADE : APPEND;
    return true;
}

void forgetChangeInPlace() { changeKind = NO_CHANGE; }

void reportPartialFile() {
    if (!copyKeptUnsaid) return;
    copyKeptUnsaid = 0;
    say("zu: the write of \"");
    say(changedFile);
    say("\" was cut short; its old text is kept in \"");
    say(oldTextCopy);
    say("\"\n");
}

void removePartialFile() {
    undoChangeInPlace();
    if (!partialNoted) return;
    partialNoted = 0;
    ::unlink(partialName);
}

}  // namespace zu
