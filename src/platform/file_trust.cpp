#include "platform/file_trust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace zu {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool inCurrentDirectory(const char* path) {
    std::string directory(path);
    std::size_t slash = directory.rfind('/');
    directory = slash == std::string::npos ? "." : slash == 0 ? "/" : directory.substr(0, slash);
    struct stat here, there;
    return ::stat(".", &here) == 0 && ::stat(directory.c_str(), &there) == 0 && sameFile(here, there);
}

bool isPlainFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool trustedSetupFile(const char* path) {
    if (!inCurrentDirectory(path)) return true;
    struct stat info;
    if (::stat(path, &info) != 0) return false;
    return info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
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
    const char* path = std::getenv("PATH");
    for (const char* p = path; p && *p;) {
        const char* colon = std::strchr(p, ':');
        std::string dir(p, colon ? static_cast<std::size_t>(colon - p) : std::strlen(p));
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
