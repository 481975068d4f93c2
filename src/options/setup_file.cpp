#include "options/setup_file.h"

#include <cstring>

#include "options/option_values.h"
#include "platform/files.h"

namespace zu {

std::FILE* findSetupFile(const char* name, char* fullName, std::FILE* (*open)(const char* path)) {
    std::FILE* file = open(name);
    if (file) {
        // The directory as the system gives it: on a case-sensitive file
        // system an upper-cased path would name some other place.
        char directory[SETUP_FILE_NAME_SIZE];
        if (!currentDirectory(directory, sizeof directory)) directory[0] = '\0';
        std::size_t length = std::strlen(directory);
        const char* separator = length > 0 && directory[length - 1] == '/' ? "" : "/";
        // A name too long for the buffer is shown cut; the file is open.
        if (std::snprintf(fullName, SETUP_FILE_NAME_SIZE, "%s%s%s", directory, separator, name) >= SETUP_FILE_NAME_SIZE)
            fullName[SETUP_FILE_NAME_SIZE - 1] = '\0';
        return file;
    }
    file = openAlongPath(name, fullName, SETUP_FILE_NAME_SIZE, open);
    if (file) return file;
    std::strcpy(fullName, "none");
    return nullptr;
}

}  // namespace zu
