#include "platform/file_trust.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace zu {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool isPlainFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Calls take with dir/name for each PATH directory in turn until it
// answers true.
template <class Take>
bool eachPathCandidate(const char* name, Take take) {
    const char* path = std::getenv("PATH");
    for (const char* p = path; p && *p;) {
        const char* colon = std::strchr(p, ':');
        std::string dir(p, colon ? static_cast<std::size_t>(colon - p) : std::strlen(p));
        if (!dir.empty()) {
            if (dir.back() != '/') dir += '/';
            if (take(dir + name)) return true;
        }
        if (!colon) break;
        p = colon + 1;
    }
    return false;
}

// The descriptor as a stream read the usual way. Files are opened without
// waiting (a FIFO would wait in open for a writer); a plain file is then
// read as any file is.
std::FILE* readingStream(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

constexpr int READ_FLAGS = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

}  // namespace

std::FILE* openPlainFile(const char* path) {
    if (!path) return nullptr;
    int fd = ::open(path, READ_FLAGS);
    if (fd < 0) return nullptr;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return readingStream(fd);
}

std::FILE* openTrustedSetupFile(const char* path) {
    if (!path || !*path) return nullptr;
    const char* slash = std::strrchr(path, '/');
    std::string directory = !slash ? "." : slash == path ? "/" : std::string(path, slash);
    const char* base = slash ? slash + 1 : path;
    // The file is opened from the directory that was judged to be the
    // current one or not, and judged itself on what was opened: no name is
    // looked up twice, so nothing can be swapped in between.
    int dir = ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return nullptr;
    struct stat here, there;
    const bool checked = ::stat(".", &here) == 0 && ::fstat(dir, &there) == 0 && sameFile(here, there);
    // A link in the current directory is not followed: whoever may write
    // the directory could point it at any file of the user's.
    int fd = ::openat(dir, base, READ_FLAGS | (checked ? O_NOFOLLOW : 0));
    ::close(dir);
    if (fd < 0) return nullptr;
    struct stat info;
    bool taken = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (taken && checked) taken = info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    if (!taken) {
        ::close(fd);
        return nullptr;
    }
    return readingStream(fd);
}

bool searchAlongPathFor(const char* name, char* fullName, int size, bool (*accept)(const char* path)) {
    if (!name || !*name || !fullName || size <= 0) return false;
    auto found = [&](const std::string& candidate) {
        // A name that would not fit is refused: a cut one is another file.
        if (candidate.size() >= static_cast<std::size_t>(size) || !isPlainFile(candidate)) return false;
        if (accept && !accept(candidate.c_str())) return false;
        std::memcpy(fullName, candidate.c_str(), candidate.size() + 1);
        return true;
    };
    if (found(name)) return true;
    if (std::strchr(name, '/')) return false;
    return eachPathCandidate(name, found);
}

std::FILE* openAlongPath(const char* name, char* fullName, int size, std::FILE* (*open)(const char* path)) {
    if (!name || !*name || !fullName || size <= 0 || !open || std::strchr(name, '/')) return nullptr;
    std::FILE* file = nullptr;
    eachPathCandidate(name, [&](const std::string& candidate) {
        if (candidate.size() >= static_cast<std::size_t>(size)) return false;
        file = open(candidate.c_str());
        if (!file) return false;
        std::memcpy(fullName, candidate.c_str(), candidate.size() + 1);
        return true;
    });
    return file;
}

}  // namespace zu
