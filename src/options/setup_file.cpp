#include "options/setup_file.h"

#include <cstring>

#include "options/option_values.h"
#include "platform/file_trust.h"
#include "platform/files.h"

namespace zu {

std::FILE* findSetupFile(const char* name, char* fullName, bool (*accept)(const char* path)) {
    std::FILE* file = !accept || accept(name) ? openForReading(name) : nullptr;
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
    if (searchAlongPathFor(name, fullName, SETUP_FILE_NAME_SIZE, accept)) file = openForReading(fullName);
    if (file) return file;
    std::strcpy(fullName, "none");
    return nullptr;
}

}  // namespace zu
