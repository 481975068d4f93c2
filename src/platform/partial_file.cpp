#include "platform/partial_file.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform_state.h"
#include "platform/write_all.h"

namespace zu {

namespace {

// What a signal handler reads (platform_state.h).
auto& partial = platformProcessState.partialFile;

// How the user's file a write changes where it is was changed; NO_CHANGE
// is the state's start value.
enum : int { NO_CHANGE, REWRITE, APPEND, APPEND_MADE };
static_assert(NO_CHANGE == 0);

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
    int in = ::open(partial.oldTextCopy, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    int out = ::open(partial.changedFile, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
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
        ::fchmod(out, static_cast<mode_t>(partial.changedMode));
    }
    ::close(in);
    if (out >= 0 && ::close(out) != 0) ok = false;
    return ok;
}

void undoChangeInPlace() {
    const int kind = partial.changeKind;
    partial.changeKind = NO_CHANGE;
    if (kind == REWRITE) {
        if (putOldTextBack()) {
            ::unlink(partial.oldTextCopy);
            return;
        }
        // The copy is then the only whole old text: it stays, and the user
        // is told where once the terminal shows its own screen again (said
        // now, the words would be lost with the editor's screen).
        partial.copyKeptUnsaid = 1;
    } else if (kind == APPEND) {
        int fd = ::open(partial.changedFile, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) {
            ::ftruncate(fd, static_cast<off_t>(partial.appendedFrom));
            ::close(fd);
        }
    } else if (kind == APPEND_MADE) {
        ::unlink(partial.changedFile);
    }
}

}  // namespace

void notePartialFile(const char* name) {
    partial.partialNoted = 0;
    if (copyName(partial.partialName, name)) partial.partialNoted = 1;
}

void forgetPartialFile() { partial.partialNoted = 0; }

bool noteRewriteInPlace(const char* target, const char* copy, unsigned mode) {
    partial.changeKind = NO_CHANGE;
    if (!copyName(partial.changedFile, target) || !copyName(partial.oldTextCopy, copy)) return false;
    partial.changedMode = mode;
    partial.changeKind = REWRITE;
    return true;
}

bool noteAppend(const char* target, long long length, bool made) {
    partial.changeKind = NO_CHANGE;
    if (!copyName(partial.changedFile, target)) return false;
    partial.appendedFrom = length < 0 ? 0 : length;
    partial.changeKind = made ? APPEND_MADE : APPEND;
    return true;
}

void forgetChangeInPlace() { partial.changeKind = NO_CHANGE; }

void reportPartialFile() {
    if (!partial.copyKeptUnsaid) return;
    partial.copyKeptUnsaid = 0;
    say("zu: the write of \"");
    say(partial.changedFile);
    say("\" was cut short; its old text is kept in \"");
    say(partial.oldTextCopy);
    say("\"\n");
}

void removePartialFile() {
    undoChangeInPlace();
    if (!partial.partialNoted) return;
    partial.partialNoted = 0;
    ::unlink(partial.partialName);
}

}  // namespace zu
