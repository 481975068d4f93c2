#include "console/editor_exit.h"

#include "console/console.h"
#include "console/message_line.h"
#include "platform/program.h"

namespace zu {

void exitEditor(const char* message) {
    // A fatal error: the text the user has not written is not to be lost
    // with the program. A quit (no message) has already asked about it.
    if (message) rescueUnsavedText();
    consoleEnd();
    if (message) showText(message);
    terminateProgram(0, message);
}

}  // namespace zu
