// The one way the pattern engine reports an error: the message, the cursor
// back on the text, and the command abandoned to the recovery point.
#include <cstring>

#include "regex/pattern_program.h"
#include "screen/console.h"
#include "screen/message_line.h"
#include "screen/window.h"
#include "shell/startup.h"

namespace zu {

void reportPatternError(const char* message) {
    // The engine's messages are plain words; the frame highlights them and
    // switches the highlight off again.
    char framed[MESSAGE_BUFFER_SIZE];
    std::size_t length = std::strlen(message);
    if (length > sizeof framed - 3) length = sizeof framed - 3;
    framed[0] = MSG_HIGHLIGHT;
    std::memcpy(framed + 1, message, length);
    framed[length + 1] = MSG_NORMAL;
    framed[length + 2] = '\0';
    showMessage(framed);
    // showMessage stays silent while the screen is suppressed; the cursor
    // goes back to the text either way.
    returnToTextCursor();
    throw CommandAbandoned{};
}

}  // namespace zu
