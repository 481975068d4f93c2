// The one way the pattern engine reports an error: it throws, and leaves
// showing the message to the editor (see PatternError).
#include <cstring>

#include "regex/pattern_program.h"

namespace zu {

void reportPatternError(const char* message) {
    PatternError error;
    std::size_t length = std::strlen(message);
    if (length > sizeof error.message - 1) length = sizeof error.message - 1;
    std::memcpy(error.message, message, length);
    error.message[length] = '\0';
    throw error;
}

}  // namespace zu
