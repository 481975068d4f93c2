#include "platform/wildcard.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/platform_state.h"

namespace zu {

namespace {

// The search in progress (platform_state.h).
auto& search = platformLayerState.wildcard;

bool hasWildcards(const char* s) { return std::strpbrk(s, "*?") != nullptr; }

bool isPlainFile(const std::string& name) {
    struct stat st;
    return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A name given in full names what it names: a pipe or a device too, which
// the reads that follow know how to take (or refuse with their own word).
// Only a directory is no file.
bool isFileByItself(const char* name) {
    struct stat st;
    return ::stat(name, &st) == 0 && !S_ISDIR(st.st_mode);
}

Outcome handOut(char* out, int size) {
    if (search.nextMatch >= search.matches.size()) return Outcome::failed;
    const std::string& name = search.matches[search.nextMatch++];
    if (out && size > 0) {
        std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(out, name.data(), n);
        out[n] = '\0';
    }
    return Outcome::done;
}

}  // namespace

bool wildcardMatch(const char* pattern, const char* name) {
    // Greedy with one backtrack point: on a mismatch the most recent '*'
    // takes one more character. Linear enough for file names.
    const char* p = pattern;
    const char* n = name;
    const char* starP = nullptr;
    const char* starN = nullptr;
    while (*n) {
        if (*p == '*') {
            starP = ++p;
            starN = n;
        } else if (*p == '?' || *p == *n) {
            ++p;
            ++n;
        } else if (starP) {
            p = starP;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

Outcome findFirstFile(const char* pattern, char* out, int size) {
    search.matches.clear();
    search.nextMatch = 0;
    if (!pattern || !*pattern) return Outcome::failed;
    const char* slash = std::strrchr(pattern, '/');
    std::string dirPart = slash ? std::string(pattern, static_cast<std::size_t>(slash - pattern + 1)) : "";
    const char* namePart = slash ? slash + 1 : pattern;
    if (!*namePart) return Outcome::failed;

    if (!hasWildcards(namePart)) {
        // Found by itself, even in a directory that cannot be listed.
        if (isFileByItself(pattern)) search.matches.emplace_back(pattern);
        return handOut(out, size);
    }
    DIR* dir = ::opendir(dirPart.empty() ? "." : dirPart.c_str());
    if (!dir) return Outcome::failed;
    // Hidden files, as DOS hid them from find-first: only a pattern that
    // asks for a leading dot finds them.
    bool wantHidden = namePart[0] == '.';
    while (struct dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && !wantHidden) continue;
        if (!wildcardMatch(namePart, name)) continue;
        std::string full = dirPart + name;
        if (isPlainFile(full)) search.matches.push_back(std::move(full));
    }
    ::closedir(dir);
    std::sort(search.matches.begin(), search.matches.end());
    return handOut(out, size);
}

Outcome findNextFile(char* out, int size) { return handOut(out, size); }

void lowerCaseIfSameFile(char* name) {
    if (!name || !*name) return;
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == name) return;
    struct stat asGiven, asLower;
    if (::stat(name, &asGiven) != 0 || ::stat(lower.c_str(), &asLower) != 0) return;
    if (asGiven.st_dev == asLower.st_dev && asGiven.st_ino == asLower.st_ino)
        std::memcpy(name, lower.data(), lower.size());
}

}  // namespace zu
