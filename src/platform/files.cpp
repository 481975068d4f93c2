#include "platform/files.h"

#include "platform/file_trust.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// The test stand-ins: bytes writeText may still store (-1: no limit), and
// whether createFileBeside refuses.
long writeAllowance = -1;
bool filesBesideRefused = false;

// Writes n bytes as a disk with writeAllowance bytes left would.
bool writeBytes(const char* bytes, std::size_t n, std::FILE* file) {
    std::size_t allowed = n;
    if (writeAllowance >= 0 && static_cast<std::size_t>(writeAllowance) < n)
        allowed = static_cast<std::size_t>(writeAllowance);
    if (allowed > 0 && std::fwrite(bytes, 1, allowed, file) != allowed) return false;
    if (writeAllowance >= 0) writeAllowance -= static_cast<long>(allowed);
    return allowed == n;
}

// The directory part of a path, with its slash ("" for a bare name).
std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::FILE* openForReading(const char* name) {
    if (!name) return nullptr;
    int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

std::FILE* openForWriting(const char* name, bool append, bool noFollow) {
    if (!name) return nullptr;
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    if (noFollow) flags |= O_NOFOLLOW;
    int fd = ::open(name, flags, NEW_FILE_MODE);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, append ? "a" : "w");
    if (!file) ::close(fd);
    return file;
}

int writeText(std::FILE* file, const char* text) {
    if (!file || !text) return -1;
    const char* p = text;
    for (;;) {
        const char* newline = std::strchr(p, '\n');
        std::size_t n = newline ? static_cast<std::size_t>(newline - p) : std::strlen(p);
        if (n > 0 && !writeBytes(p, n, file)) return -1;
        if (!newline) break;
        if (!writeBytes("\r\n", 2, file)) return -1;
        p = newline + 1;
    }
    return std::ferror(file) ? -1 : 0;
}

bool fileExists(const char* name) {
    struct stat st;
    return name && ::stat(name, &st) == 0;
}

bool isDirectory(const char* name) {
    struct stat st;
    return name && ::stat(name, &st) == 0 && S_ISDIR(st.st_mode);
}

int renameFile(const char* from, const char* to) {
    return from && to && std::rename(from, to) == 0 ? 0 : -1;
}

int removeFile(const char* name) { return name && ::unlink(name) == 0 ? 0 : -1; }

bool currentDirectory(char* buffer, int size) {
    if (!buffer || size <= 0) return false;
    char* cwd = ::getcwd(nullptr, 0);  // any length; cut afterwards
    if (!cwd) return false;
    copyCut(cwd, buffer, size);
    std::free(cwd);
    return true;
}

const char* environmentValue(const char* name) { return name ? std::getenv(name) : nullptr; }

bool searchAlongPath(const char* name, char* fullName, int size) {
    return searchAlongPathFor(name, fullName, size, nullptr);
}

FileFacts fileFacts(const char* name) {
    FileFacts facts{};
    struct stat st;
    if (!name || ::stat(name, &st) != 0) return facts;
    facts.exists = true;
    facts.regular = S_ISREG(st.st_mode);
    facts.directory = S_ISDIR(st.st_mode);
    facts.mode = st.st_mode & 07777;
    facts.owner = st.st_uid;
    facts.group = st.st_gid;
    return facts;
}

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
    if (!target || !tempName || filesBesideRefused) return nullptr;
    std::string directory = directoryOf(target);
    std::string base = std::string(target).substr(directory.size());
    static std::mt19937 random(std::random_device{}());
    // A name taken by some other file is passed over for the next one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".zu%06x", static_cast<unsigned>(random() & 0xFFFFFF));
        std::string name = directory + "." + base + suffix;
        if (name.size() >= static_cast<std::size_t>(size)) return nullptr;
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        std::FILE* file = ::fdopen(fd, "w");
        if (!file) {
            ::close(fd);
            ::unlink(name.c_str());
            return nullptr;
        }
        copyCut(name.c_str(), tempName, size);
        return file;
    }
    return nullptr;
}

int matchPermissions(std::FILE* file, const FileFacts& like) {
    if (!file) return -1;
    int fd = ::fileno(file);
    // Only a privileged user may give a file away; the group is kept where
    // the user belongs to it. Neither is worth failing the write for.
    if (::fchown(fd, like.owner, like.group) != 0) {
        int groupKept = ::fchown(fd, static_cast<uid_t>(-1), like.group);
        static_cast<void>(groupKept);
    }
    return ::fchmod(fd, static_cast<mode_t>(like.mode)) == 0 ? 0 : -1;
}

int closeDurably(std::FILE* file) {
    if (!file) return -1;
    bool ok = std::fflush(file) == 0 && !std::ferror(file);
    // A device or pipe has no disk to reach; only a real failure counts.
    if (::fsync(::fileno(file)) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) ok = false;
    ok = std::fclose(file) == 0 && ok;
    return ok ? 0 : -1;
}

long openFileLength(std::FILE* file) {
    struct stat st;
    if (!file || ::fstat(::fileno(file), &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

int truncateFile(const char* name, long length) {
    return name && length >= 0 && ::truncate(name, static_cast<off_t>(length)) == 0 ? 0 : -1;
}

int copyFile(const char* from, const char* to) {
    if (!from || !to) return -1;
    int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return -1;
    struct stat st;
    if (::fstat(in, &st) != 0) {
        ::close(in);
        return -1;
    }
    int out = ::open(to, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return -1;
    }
    bool ok = true;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t written = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                ok = false;
                break;
            }
            done += written;
        }
        if (!ok) break;
    }
    ::close(in);
    if (::close(out) != 0) ok = false;
    return ok ? 0 : -1;
}

void failWritesAfter(long bytes) { writeAllowance = bytes < 0 ? -1 : bytes; }

void refuseFilesBeside(bool refuse) { filesBesideRefused = refuse; }

}  // namespace zu
