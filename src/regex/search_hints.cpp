// The search hints: what the matcher may assume of every match before it
// walks the program, so it can skip texts and start positions.
#include <cstring>

#include "regex/program_emit.h"

namespace zu {

void setSearchHints(PatternProgram* program, int flags) {
    program->firstChar = 0;
    program->anchored = 0;
    program->requiredText = nullptr;
    program->requiredLength = 0;

    // Only a pattern of one top-level alternative has a chain that every
    // match passes through.
    const std::uint8_t* branch = program->program + 1;
    const std::uint8_t* after = nextNode(branch);
    if (!after || nodeCode(after) != NODE_END) return;

    const std::uint8_t* first = nodeOperand(branch);
    if (nodeCode(first) == NODE_LITERAL)
        program->firstChar = static_cast<std::uint8_t>(*nodeText(first));
    else if (nodeCode(first) == NODE_LINE_START)
        program->anchored = 1;

    // A pattern that starts with a repetition is tried at every position;
    // a literal it must contain lets the matcher turn most texts away with
    // one scan. Only literals on the chain itself count: those inside a
    // repetition or an alternative may be skipped.
    if (!(flags & STARTS_WITH_REPEAT)) return;
    const char* longest = nullptr;
    std::size_t longestLength = 0;
    for (const std::uint8_t* node = first; node; node = nextNode(node)) {
        if (nodeCode(node) != NODE_LITERAL) continue;
        std::size_t length = std::strlen(nodeText(node));
        if (length >= longestLength) {
            longest = nodeText(node);
            longestLength = length;
        }
    }
    program->requiredText = longest;
    program->requiredLength = static_cast<std::uint16_t>(longestLength);
}

}  // namespace zu
