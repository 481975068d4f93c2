#include "text/rescue.h"

#include <cstddef>
#include <cstdint>

#include "platform/rescue_file.h"
#include "text/line_ends.h"
#include "text/line_list.h"
#include "text/memory_guard.h"

namespace zu {

namespace {

// A line is never longer than one heap block; a text pointer gone astray
// is not followed further than that.
constexpr std::size_t MAX_RESCUED_LINE = MAX_BLOCK_SIZE;

// The lines end as the buffer's file ends them, so that the rescue file
// can take the file's place as it is.
void putText(const char* text, bool crlf) {
    const char* run = text;
    const char* p = text;
    for (std::size_t left = MAX_RESCUED_LINE; *p && left > 0; --left, ++p) {
        if (*p != '\n') continue;
        rescueFileWrite(run, static_cast<std::size_t>(p - run));
        rescueFileWrite(crlf ? "\r\n" : "\n", crlf ? 2 : 1);
        run = p + 1;
    }
    rescueFileWrite(run, static_cast<std::size_t>(p - run));
}

// At most lastLineNo + 1 lines, and not past a null link, a null text or
// the tail sentinel: what can be reached of a damaged list is saved.
void putLines() {
    const bool crlf = writesCrLf();
    LineNode* node = headNode->next;
    for (std::int32_t line = 0; line <= lastLineNo; ++line) {
        if (!node || node == tailNode || !node->text) return;
        putText(node->text, crlf);
        node = node->next;
    }
}

}  // namespace

RescueOutcome rescueBuffer(const char* fileName) {
    if (!modifiedFlag || !headNode) return RescueOutcome::nothingToSave;
    // A signal that would end the program waits until the file is whole
    // (or removed): ended half-way, the rescue would be lost.
    RescueSignalHold hold;
    for (int place = 0; place < RESCUE_PLACES; ++place) {
        if (!rescueFileCreate(fileName, place)) continue;
        putLines();
        if (rescueFileFinish()) return RescueOutcome::written;
    }
    rescueFileGiveUp();
    return RescueOutcome::noPlace;
}

}  // namespace zu
