#include "platform/files.h"

#include "platform/file_trust.h"
#include "platform/partial_file.h"
#include "platform/platform_state.h"
#include "platform/platform_test_hooks.h"
#include "platform/write_all.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace zu {

namespace {

constexpr mode_t NEW_FILE_MODE = 0666;  // narrowed by the umask

// Copies text into buffer, cut to size and always NUL-terminated.
void copyCut(const char* text, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    std::size_t n = std::strlen(text);
    if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

// The test stand-ins: bytes writeText may still store (-1: no limit),
// whether createFileBeside refuses, and whether the file it made last may
// not be renamed (its name is kept for that).
auto& files = platformLayerState.files;

// How many of n bytes a disk with writeAllowance bytes left takes; they
// are counted as taken.
std::size_t allowedBytes(std::size_t n) {
    std::size_t allowed = n;
    if (files.writeAllowance >= 0 && static_cast<std::size_t>(files.writeAllowance) < n)
        allowed = static_cast<std::size_t>(files.writeAllowance);
    if (files.writeAllowance >= 0) files.writeAllowance -= static_cast<long>(allowed);
    return allowed;
}

// Writes n bytes as a disk with writeAllowance bytes left would (and says
// why it stopped as such a disk does).
bool writeBytes(const char* bytes, std::size_t n, std::FILE* file) {
    std::size_t allowed = allowedBytes(n);
    if (allowed > 0 && std::fwrite(bytes, 1, allowed, file) != allowed) return false;
    if (allowed < n) errno = ENOSPC;
    return allowed == n;
}

// Copies what is left of in to out. A metered copy counts against
// writeAllowance; putting old text back over bytes the file already holds
// takes no new room, so that copy is not metered.
bool copyBytes(int in, int out, bool metered) {
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        std::size_t wanted = static_cast<std::size_t>(n);
        std::size_t allowed = metered ? allowedBytes(wanted) : wanted;
        if (!writeAll(out, buffer, allowed)) return false;
        if (allowed < wanted) {
            errno = ENOSPC;
            return false;
        }
    }
}

// The random ending of a made name: ".zu" and six hex digits.
constexpr std::size_t ENDING_LENGTH = 9;

// The longest name the directory takes (the system allows 255 bytes).
std::size_t nameLimitOf(const std::string& directory) {
    long limit = ::pathconf(directory.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

// base cut to at most room bytes, not inside a UTF-8 character: the made
// name is shown in messages, and half a character shows as junk.
std::string cutName(const std::string& base, std::size_t room) {
    if (base.size() <= room) return base;
    std::size_t end = room;
    while (end > 0 && (static_cast<unsigned char>(base[end]) & 0xC0) == 0x80) --end;
    return base.substr(0, end);
}

// A new file in directory named lead, base and a random ending, with
// O_EXCL so that no existing file or link is ever opened in its place.
// base is cut so that the name fits the directory's limit: a file whose
// own name is near the limit can still be written. -1 when none can be
// made or the whole name would not fit size bytes.
int createExclusive(const std::string& directory, const std::string& lead, const std::string& base,
                    std::string& made, int size, unsigned mode) {
    auto& seeded = platformProcessState.fileNameRandom;
    if (!seeded) seeded.emplace(std::random_device{}());
    std::mt19937& random = *seeded;
    const std::size_t limit = nameLimitOf(directory);
    const std::size_t room = limit > lead.size() + ENDING_LENGTH ? limit - lead.size() - ENDING_LENGTH : 0;
    const std::string stem = directory + lead + cutName(base, room);
    // A name taken by some other file is passed over for the next one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char ending[16];
        std::snprintf(ending, sizeof ending, ".zu%06x", static_cast<unsigned>(random() & 0xFFFFFF));
        std::string name = stem + ending;
        if (name.size() >= static_cast<std::size_t>(size)) {
            errno = ENAMETOOLONG;
            return -1;
        }
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            made = name;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Holds back hangup and terminate while a file is made and noted, so that
// the way out, which removes only a noted file, never misses one.
struct EndingSignalsHeld {
    sigset_t before;
    EndingSignalsHeld() {
        sigset_t ending;
        sigemptyset(&ending);
        sigaddset(&ending, SIGHUP);
        sigaddset(&ending, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &ending, &before);
    }
    ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

// Sets or clears O_NONBLOCK on fd.
void setNonBlocking(int fd, bool on) {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK);
}

// Whether a FIFO opened for reading has a writer at its other end: data
// waiting says so without taking any of it; else a read that does not wait
// answers end of file only when nobody writes. A byte that arrives just then
// is taken and goes to taken.
bool pipeHasWriter(int fd, int& taken) {
    taken = -1;
    int waiting = 0;
    if (::ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0) return true;
    unsigned char byte;
    ssize_t n = ::read(fd, &byte, 1);
    if (n == 0) return false;
    if (n == 1) taken = byte;
    return true;
}

// A pipe stream that first gives back the byte pipeHasWriter took.
struct PipeStart {
    int fd;
    int taken;
};

ssize_t readPipeStart(void* cookie, char* buffer, std::size_t size) {
    auto* pipe = static_cast<PipeStart*>(cookie);
    if (pipe->taken >= 0 && size > 0) {
        buffer[0] = static_cast<char>(pipe->taken);
        pipe->taken = -1;
        return 1;
    }
    return ::read(pipe->fd, buffer, size);
}

int closePipeStart(void* cookie) {
    auto* pipe = static_cast<PipeStart*>(cookie);
    int result = ::close(pipe->fd);
    delete pipe;
    return result;
}

std::FILE* openPipeStart(int fd, int taken) {
    auto* pipe = new PipeStart{fd, taken};
    cookie_io_functions_t functions{};
    functions.read = readPipeStart;
    functions.close = closePipeStart;
    std::FILE* file = ::fopencookie(pipe, "rb", functions);
    if (!file) {
        ::close(fd);
        delete pipe;
    }
    return file;
}

void factsFromStat(const struct stat& st, FileFacts& facts) {
    facts.exists = true;
    facts.regular = S_ISREG(st.st_mode);
    facts.directory = S_ISDIR(st.st_mode);
    facts.device = S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode);
    facts.mode = st.st_mode & 07777;
    facts.owner = st.st_uid;
    facts.group = st.st_gid;
    facts.links = static_cast<unsigned long>(st.st_nlink);
    facts.deviceId = static_cast<unsigned long long>(st.st_dev);
    facts.inode = static_cast<unsigned long long>(st.st_ino);
    facts.size = static_cast<long long>(st.st_size);
    facts.modifiedSeconds = static_cast<long long>(st.st_mtim.tv_sec);
    facts.modifiedNanoseconds = static_cast<long>(st.st_mtim.tv_nsec);
    facts.changedSeconds = static_cast<long long>(st.st_ctim.tv_sec);
    facts.changedNanoseconds = static_cast<long>(st.st_ctim.tv_nsec);
}

// The directory part of a path, with its slash ("" for a bare name).
std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Files are opened without waiting (a FIFO would wait in open for its
// other end for ever) and then made to wait as usual for their reads and
// writes.
std::FILE* openForReading(const char* name, bool* lonePipe) {
    if (lonePipe) *lonePipe = false;
    if (!name) return nullptr;
    int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    int taken = -1;
    if (S_ISFIFO(st.st_mode) && !pipeHasWriter(fd, taken)) {
        ::close(fd);
        if (lonePipe) *lonePipe = true;
        return nullptr;
    }
    setNonBlocking(fd, false);
    if (taken >= 0) return openPipeStart(fd, taken);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

std::FILE* openForWriting(const char* name, bool append, bool noFollow, bool* lonePipe) {
    if (lonePipe) *lonePipe = false;
    if (!name) return nullptr;
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (append ? O_APPEND : O_TRUNC);
    if (noFollow) flags |= O_NOFOLLOW;
    int fd = ::open(name, flags, NEW_FILE_MODE);
    if (fd < 0) {
        // A FIFO without a reader answers ENXIO at once (so does a socket).
        struct stat st;
        if (errno == ENXIO && lonePipe && ::stat(name, &st) == 0 && S_ISFIFO(st.st_mode)) *lonePipe = true;
        return nullptr;
    }
    setNonBlocking(fd, false);
    std::FILE* file = ::fdopen(fd, append ? "a" : "w");
    if (!file) ::close(fd);
    return file;
}

bool readInterrupted(std::FILE* file) {
    if (!file || !std::ferror(file) || errno != EINTR) return false;
    std::clearerr(file);
    return true;
}

Outcome writeText(std::FILE* file, const char* text, bool crlf) {
    if (!file || !text) return Outcome::failed;
    if (!crlf) {
        std::size_t n = std::strlen(text);
        if (n > 0 && !writeBytes(text, n, file)) return Outcome::failed;
        return outcomeOf(!std::ferror(file));
    }
    const char* p = text;
    for (;;) {
        const char* newline = std::strchr(p, '\n');
        std::size_t n = newline ? static_cast<std::size_t>(newline - p) : std::strlen(p);
        if (n > 0 && !writeBytes(p, n, file)) return Outcome::failed;
        if (!newline) break;
        if (!writeBytes("\r\n", 2, file)) return Outcome::failed;
        p = newline + 1;
    }
    return outcomeOf(!std::ferror(file));
}

LineEndChoice lineEndChoice() {
    const char* value = environmentSetting("ZUEOL");
    if (value && std::strcmp(value, "lf") == 0) return LineEndChoice::newFilesLf;
    if (value && std::strcmp(value, "crlf") == 0) return LineEndChoice::alwaysCrLf;
    return LineEndChoice::ownEnds;
}

bool lineEndChoiceUnknown() {
    const char* value = environmentSetting("ZUEOL");
    return value && lineEndChoice() == LineEndChoice::ownEnds;
}

bool writeRawBytes(std::FILE* file, const char* bytes, std::size_t n) {
    return file && writeBytes(bytes, n, file);
}

bool fileExists(const char* name) {
    struct stat st;
    return name && ::stat(name, &st) == 0;
}

Outcome renameFile(const char* from, const char* to) {
    if (files.finalRenameRefused && from && !files.madeBeside.empty() && files.madeBeside == from) return Outcome::failed;
    return outcomeOf(from && to && std::rename(from, to) == 0);
}

Outcome removeFile(const char* name) { return outcomeOf(name && ::unlink(name) == 0); }

bool currentDirectory(char* buffer, int size) {
    if (!buffer || size <= 0) return false;
    char* cwd = ::getcwd(nullptr, 0);  // any length; cut afterwards
    if (!cwd) return false;
    copyCut(cwd, buffer, size);
    std::free(cwd);
    return true;
}

const char* environmentValue(const char* name) { return name ? std::getenv(name) : nullptr; }

const char* environmentSetting(const char* name) {
    const char* value = environmentValue(name);
    return value && *value ? value : nullptr;
}

bool searchAlongPath(const char* name, char* fullName, int size) {
    return searchAlongPathFor(name, fullName, size, nullptr);
}

FileFacts fileFacts(const char* name) {
    FileFacts facts{};
    struct stat st;
    if (name && ::stat(name, &st) == 0) factsFromStat(st, facts);
    return facts;
}

FileFacts openFileFacts(std::FILE* file) {
    FileFacts facts{};
    struct stat st;
    if (file && ::fileno(file) >= 0 && ::fstat(::fileno(file), &st) == 0) factsFromStat(st, facts);
    return facts;
}

bool sameVersion(const FileFacts& a, const FileFacts& b) {
    if (!a.exists || !b.exists) return a.exists == b.exists;
    const bool sameText = a.deviceId == b.deviceId && a.inode == b.inode && a.size == b.size &&
                          a.modifiedSeconds == b.modifiedSeconds && a.modifiedNanoseconds == b.modifiedNanoseconds;
    const bool statusChanged = a.mode != b.mode || a.owner != b.owner || a.group != b.group || a.links != b.links;
    return sameText && (statusChanged || (a.changedSeconds == b.changedSeconds &&
                                          a.changedNanoseconds == b.changedNanoseconds));
}

bool otherThanPlainFileAt(const char* name) {
    struct stat st;
    return name && ::lstat(name, &st) == 0 && !S_ISREG(st.st_mode);
}

bool mayWrite(const char* name) { return name && ::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) == 0; }

bool resolveLinks(const char* name, char* out, int size) {
    if (!name || !out || size <= 0) return false;
    // As many links as the system itself follows before it gives up.
    constexpr int MAX_LINKS = 40;
    std::string path = name;
    for (int links = 0;; ++links) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        if (links == MAX_LINKS) return false;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return false;
        target.resize(static_cast<std::size_t>(n));
        path = target[0] == '/' ? target : directoryOf(path) + target;
    }
    if (path.size() >= static_cast<std::size_t>(size)) return false;
    copyCut(path.c_str(), out, size);
    return true;
}

std::FILE* createFileBeside(const char* target, char* tempName, int size, unsigned mode) {
    if (!target || !tempName || files.filesBesideRefused) return nullptr;
    std::string directory = directoryOf(target);
    std::string base = std::string(target).substr(directory.size());
    std::string name;
    int fd;
    {
        EndingSignalsHeld held;
        fd = createExclusive(directory, ".", base, name, size, mode);
        if (fd >= 0) notePartialFile(name.c_str());
    }
    if (fd < 0) return nullptr;
    if (files.finalRenameRefused) files.madeBeside = name;
    std::FILE* file = ::fdopen(fd, "w");
    if (!file) {
        ::close(fd);
        ::unlink(name.c_str());
        forgetPartialFile();
        return nullptr;
    }
    copyCut(name.c_str(), tempName, size);
    return file;
}

Outcome matchOwner(std::FILE* file, const FileFacts& like) {
    if (!file) return Outcome::failed;
    int fd = ::fileno(file);
    if (::fchown(fd, like.owner, like.group) == 0) return Outcome::done;
    struct stat st;
    return outcomeOf(::fstat(fd, &st) == 0 && st.st_uid == like.owner && st.st_gid == like.group);
}

namespace {

// The names (or a value) the call fills in, grown until they fit: a list
// can change between asking for its size and reading it.
template <typename Read>
bool readGrowing(std::vector<char>& bytes, Read read) {
    for (int tries = 0; tries < 8; ++tries) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return false;
        bytes.resize(static_cast<std::size_t>(size) + 1);
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    return false;
}

bool noAttributesHere(int error) { return error == ENOTSUP || error == ENOSYS; }

}  // namespace

Outcome matchAttributes(std::FILE* file, const char* name) {
    if (!file || !name) return Outcome::failed;
    const int fd = ::fileno(file);
    std::vector<char> names;
    if (!readGrowing(names, [&](char* out, std::size_t size) { return ::llistxattr(name, out, size); }))
        return outcomeOf(noAttributesHere(errno));
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size(); at += std::strlen(&names[at]) + 1) {
        const char* attribute = &names[at];
        if (!*attribute) continue;
        if (!readGrowing(value, [&](char* out, std::size_t size) { return ::lgetxattr(name, attribute, out, size); }))
            return Outcome::failed;
        if (::fsetxattr(fd, attribute, value.data(), value.size(), 0) != 0) return Outcome::failed;
    }
    return Outcome::done;
}

Outcome matchPermissions(std::FILE* file, const FileFacts& like) {
    if (!file) return Outcome::failed;
    return outcomeOf(::fchmod(::fileno(file), static_cast<mode_t>(like.mode)) == 0);
}

Outcome closeDurably(std::FILE* file) {
    if (!file) return Outcome::failed;
    int error = 0;
    // errno as the first step that failed left it: that is the reason shown.
    auto failed = [&error] {
        if (error == 0) error = errno ? errno : EIO;
    };
    errno = 0;
    if (std::fflush(file) != 0 || std::ferror(file)) failed();
    // A device or pipe has no disk to reach; only a real failure counts.
    if (::fsync(::fileno(file)) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) failed();
    if (std::fclose(file) != 0) failed();
    errno = error;
    return outcomeOf(error == 0);
}

long openFileLength(std::FILE* file) {
    struct stat st;
    if (!file || ::fstat(::fileno(file), &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

Outcome truncateFile(const char* name, long length) {
    return outcomeOf(name && length >= 0 && ::truncate(name, static_cast<off_t>(length)) == 0);
}

CopyResult copyFile(const char* from, const char* to) {
    if (!from || !to) return CopyResult::failed;
    if (otherThanPlainFileAt(to)) return CopyResult::refused;
    int in = ::open(from, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return CopyResult::failed;
    struct stat st;
    if (::fstat(in, &st) != 0) {
        ::close(in);
        return CopyResult::failed;
    }
    // Looked at above, and again once open: something else may have taken
    // the name in between. The open neither waits (a FIFO) nor follows a
    // link, and the old backup is emptied only once it is known to be one.
    int out = ::open(to, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, st.st_mode & 0777);
    struct stat made;
    if (out < 0 || ::fstat(out, &made) != 0 || !S_ISREG(made.st_mode)) {
        const int error = errno;
        const bool elsewhere = (out < 0 && (error == ELOOP || error == ENXIO || error == EISDIR)) || out >= 0;
        if (out >= 0) ::close(out);
        ::close(in);
        errno = error;
        return elsewhere ? CopyResult::refused : CopyResult::failed;
    }
    errno = 0;
    bool ok = ::ftruncate(out, 0) == 0 && copyBytes(in, out, true) && ::fsync(out) == 0;
    int error = errno;
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) return CopyResult::copied;
    ::unlink(to);
    errno = error ? error : EIO;
    return CopyResult::failed;
}

Outcome keepCopy(const char* name, char* copyName, int size) {
    if (!name || !copyName) return Outcome::failed;
    const char* tmp = environmentValue("TMPDIR");
    std::string directory = tmp && *tmp ? tmp : "/tmp";
    if (directory.back() != '/') directory += '/';
    std::string base = std::string(name).substr(directoryOf(name).size());
    int in = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return Outcome::failed;
    std::string made;
    int out;
    {
        EndingSignalsHeld held;
        out = createExclusive(directory, "", base, made, size, 0600);
        if (out >= 0) notePartialFile(made.c_str());
    }
    if (out < 0) {
        const int error = errno;
        ::close(in);
        errno = error;
        return Outcome::failed;
    }
    // The copy carries the file's times, so that putting it back leaves the
    // file as it was.
    struct stat st;
    errno = 0;
    bool ok = copyBytes(in, out, true) && ::fstat(in, &st) == 0 && ::fsync(out) == 0;
    int error = errno;
    if (ok) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
    }
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(made.c_str());
        forgetPartialFile();
        errno = error ? error : EIO;
        return Outcome::failed;
    }
    copyCut(made.c_str(), copyName, size);
    return Outcome::done;
}

std::FILE* openInPlace(const char* name) {
    if (!name) return nullptr;
    int fd = ::open(name, O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "w");
    if (!file) ::close(fd);
    return file;
}

Outcome reserveSpace(std::FILE* file, long long length) {
    if (!file) return Outcome::failed;
    if (length <= 0) return Outcome::done;
    // Blocks beyond the end are taken without making the file longer, so the
    // file reads as before until the new text is written.
    if (::fallocate(::fileno(file), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length)) == 0) return Outcome::done;
    return outcomeOf(errno != ENOSPC && errno != EDQUOT && errno != EFBIG);
}

Outcome endAtWritten(std::FILE* file) {
    if (!file || std::fflush(file) != 0) return Outcome::failed;
    off_t end = ::ftello(file);
    return outcomeOf(end >= 0 && ::ftruncate(::fileno(file), end) == 0);
}

Outcome restoreCopy(const char* copyName, const char* target, unsigned mode) {
    if (!copyName || !target) return Outcome::failed;
    int in = ::open(copyName, O_RDONLY | O_CLOEXEC);
    if (in < 0) return Outcome::failed;
    int out = ::open(target, O_WRONLY | O_CLOEXEC | O_NOCTTY);
    struct stat st;
    bool ok = out >= 0 && ::fstat(in, &st) == 0 && copyBytes(in, out, false) &&
              ::ftruncate(out, st.st_size) == 0 && ::fsync(out) == 0;
    if (ok) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
        ::fchmod(out, static_cast<mode_t>(mode));
    }
    ::close(in);
    if (out >= 0 && ::close(out) != 0) ok = false;
    return outcomeOf(ok);
}

const char* failureText(int error) {
    if (error == 0 || error == ENOSPC || error == EDQUOT) return nullptr;
    return std::strerror(error);
}

void failWritesAfter(long bytes) { files.writeAllowance = bytes < 0 ? -1 : bytes; }

void refuseFilesBeside(bool refuse) { files.filesBesideRefused = refuse; }

void refuseFinalRename(bool refuse) {
    files.finalRenameRefused = refuse;
    files.madeBeside.clear();
}

}  // namespace zu
