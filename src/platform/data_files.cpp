#include "platform/data_files.h"

#include <unistd.h>

#include <climits>
#include <cstring>

#include "platform/file_trust.h"
#include "platform/platform_state.h"

#ifndef ZU_DATA_DIR
#define ZU_DATA_DIR "/usr/local/share/zu"
#endif

namespace zu {

namespace {

// The directory of the running program, without its final "/"; empty
// when the system does not tell.
void programDirectory(char* out, int size) {
    out[0] = '\0';
    char path[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return;
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (!slash || slash - path >= size) return;
    *slash = '\0';
    std::strcpy(out, path);
}

std::FILE* tryDirectory(const char* directory, const char* relative, const char* name, char* fullName,
                        int size) {
    if (directory[0] == '\0') return nullptr;
    if (std::snprintf(fullName, static_cast<std::size_t>(size), "%s%s/%s", directory, relative, name) >= size)
        return nullptr;
    return openPlainFile(fullName);
}

}  // namespace

void setDataFileSearch(bool on) { platformProcessState.dataFileSearch = on; }

std::FILE* openDataFile(const char* name, char* fullName, int size) {
    fullName[0] = '\0';
    if (!platformProcessState.dataFileSearch) return nullptr;
    // The installation the program itself belongs to comes first: a copy
    // installed under another prefix than the build named finds its own.
    char directory[PATH_MAX];
    programDirectory(directory, sizeof directory);
    if (std::FILE* file = tryDirectory(directory, "/../share/zu", name, fullName, size)) return file;
    if (std::FILE* file = tryDirectory(ZU_DATA_DIR, "", name, fullName, size)) return file;
    if (std::FILE* file = tryDirectory(directory, "/../help", name, fullName, size)) return file;
    fullName[0] = '\0';
    return nullptr;
}

}  // namespace zu
