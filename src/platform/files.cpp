#include "platform/files.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zu {

namespace {

constexpr mode_t NEW_FILE_MODE = 0666;  // narrowed by the umask

bool isPlainFile(const char* name) {
    struct stat st;
    return ::stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

// Copies text into buffer, cut to size and always NUL-terminated.
void copyCut(const char* text, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    std::size_t n = std::strlen(text);
    if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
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
        if (n > 0 && std::fwrite(p, 1, n, file) != n) return -1;
        if (!newline) break;
        if (std::fwrite("\r\n", 1, 2, file) != 2) return -1;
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
    if (!name || !*name || !fullName || size <= 0) return false;
    // A name that would not fit is no use to the caller: opening a cut name
    // would open some other file.
    auto found = [&](const std::string& candidate) {
        if (candidate.size() >= static_cast<std::size_t>(size) || !isPlainFile(candidate.c_str())) return false;
        copyCut(candidate.c_str(), fullName, size);
        return true;
    };
    if (found(name)) return true;
    // A name with a directory part is not searched for.
    if (std::strchr(name, '/')) return false;
    const char* path = std::getenv("PATH");
    if (!path) return false;
    const char* p = path;
    for (;;) {
        const char* colon = std::strchr(p, ':');
        std::string dir(p, colon ? static_cast<std::size_t>(colon - p) : std::strlen(p));
        // An empty element is the current directory, already looked at.
        if (!dir.empty()) {
            if (dir.back() != '/') dir += '/';
            if (found(dir + name)) return true;
        }
        if (!colon) break;
        p = colon + 1;
    }
    return false;
}

}  // namespace zu
