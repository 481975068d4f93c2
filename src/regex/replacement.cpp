// Replacement expansion: a template with the text of the last match, or of
// one of its groups, put in where it asks for it.
#include <cstring>

#include "regex/pattern_program.h"

namespace zu {

namespace {

// The destination as far as it goes; what does not fit is counted as cut.
struct Output {
    char* text;
    int capacity;
    int length;
    bool cut;

    void put(const char* from, std::size_t count) {
        std::size_t room = static_cast<std::size_t>(capacity - 1 - length);
        if (count > room) {
            count = room;
            cut = true;
        }
        std::memcpy(text + length, from, count);
        length += static_cast<int>(count);
    }
};

}  // namespace

int expandReplacement(PatternProgram* program, const char* replacementTemplate, char* destination,
                      int capacity) {
    if (!program || !replacementTemplate || !destination) reportPatternError("NULL parm to regsub");
    if (program->program[0] != PROGRAM_MAGIC) reportPatternError("damaged regexp fed to regsub");
    if (capacity < 1) return -1;

    Output out{destination, capacity, 0, false};
    const char* source = replacementTemplate;
    while (char c = *source++) {
        int slot = -1;
        if (c == '&') {
            slot = 0;
        } else if (c == '\\' && *source >= '0' && *source <= '9') {
            slot = *source++ - '0';
        }
        if (slot < 0) {
            // Only \\ and \& lose their backslash; before anything else the
            // backslash stays and the next character is read on its own.
            if (c == '\\' && (*source == '\\' || *source == '&')) c = *source++;
            out.put(&c, 1);
            continue;
        }
        const char* start = program->matchStart[slot];
        const char* end = program->matchEnd[slot];
        if (!start || !end) continue;
        // A match never spans the end of its text: a NUL inside, or an end
        // before the start, means the text or the slots were damaged.
        if (end < start) reportPatternError("damaged match string");
        std::size_t length = static_cast<std::size_t>(end - start);
        if (std::memchr(start, '\0', length)) reportPatternError("damaged match string");
        out.put(start, length);
    }
    destination[out.length] = '\0';
    return out.cut ? -1 : out.length;
}

}  // namespace zu
