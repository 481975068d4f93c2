// The message line: messages framed by attribute code bytes, the waits for
// Return, the mode and wait indicators, joining message pieces, and the
// fatal way out.
#include "console/message_line.h"

#include <cstring>

#include "console/console.h"
#include "console/editor_exit.h"
#include "console/screen_scene.h"
#include "keys/key_input.h"
#include "options/option_values.h"

namespace zu {

namespace {

constexpr int KEY_RETURN = 13;
constexpr int CENTRE_PAD_RESERVE = 15;

auto& joinBuffer = consoleLayerState.messageLine.joinBuffer;

bool isAttributeCode(char c) {
    return c == MSG_NORMAL || c == MSG_HIGHLIGHT || c == MSG_BLINK || c == MSG_HIGHLIGHT_BLINK;
}

// Joins the pieces (stopping at a null one) into dest of size bytes.
// A text that does not fit is cut; when the whole text ended in an
// attribute code, the cut text ends in it too, so a cut message still
// switches the highlight off. Pieces may lie inside dest.
void joinInto(char* dest, int size, std::initializer_list<const char*> pieces) {
    char joined[JOIN_BUFFER_SIZE > MESSAGE_BUFFER_SIZE ? JOIN_BUFFER_SIZE : MESSAGE_BUFFER_SIZE];
    int capacity = size < static_cast<int>(sizeof joined) ? size : static_cast<int>(sizeof joined);
    int length = 0;
    bool cut = false;
    char lastByte = 0;
    int taken = 0;
    for (const char* piece : pieces) {
        if (!piece || taken == MAX_MESSAGE_PIECES) break;
        ++taken;
        for (const char* p = piece; *p; ++p) {
            if (length < capacity - 1)
                joined[length++] = *p;
            else
                cut = true;
            lastByte = *p;
        }
    }
    if (cut && length > 0 && isAttributeCode(lastByte)) joined[length - 1] = lastByte;
    joined[length] = '\0';
    std::memcpy(dest, joined, static_cast<std::size_t>(length) + 1);
}

// On the message line a text wider than the row is cut at its last cell:
// a wrap there would scroll the whole screen.
void writeText(const char* text) {
    if (conCursorRow() == bottomRow)
        conPutStringInRow(text);
    else
        conPutString(text);
}

// Writes text obeying its code bytes: a leading one selects the attribute
// of the text, a trailing one is not shown and selects the attribute left
// in force afterwards.
void writeFramed(char* text) {
    if (isAttributeCode(text[0])) {
        conSetAttribute(text[0]);
        ++text;
    }
    std::size_t length = std::strlen(text);
    if (length > 0 && isAttributeCode(text[length - 1])) {
        char closing = text[length - 1];
        text[length - 1] = '\0';
        writeText(text);
        conSetAttribute(closing);
    } else {
        writeText(text);
    }
}

void showHeapNotice() {
    clearMessageLine();
    showText(CODE_HIGHLIGHT "Not enough heap available -- Hit Return to continue -- " CODE_NORMAL);
}

// The notice comes in the middle of a command: the window under it is
// painted again too, so the command goes on in step with the screen.
void paintHeapNotice(void*) {
    paintSceneBelow();
    showHeapNotice();
}

}  // namespace

void waitForReturnKey() {
    while (readKey() != KEY_RETURN) {
    }
}

void showPieceList(std::initializer_list<const char*> pieces) {
    char message[MESSAGE_BUFFER_SIZE];
    joinInto(message, MESSAGE_BUFFER_SIZE, pieces);
    writeFramed(message);
}

void showMessage(const char* text) {
    if (screenState == SCREEN_SUPPRESSED) return;
    clearMessageLine();
    showText(text);
    returnToTextCursor();
}

void clearMessageLine() {
    conGoto(0, bottomRow);
    conClearToEol();
}

void showReturnPrompt(int n) {
    const char* prompt = n < 0 ? CODE_HIGHLIGHT "More -- press return" CODE_NORMAL
                               : CODE_HIGHLIGHT "Press return to continue" CODE_NORMAL;
    showMessage(prompt);
    // Just after the visible words: the two code bytes take no cell.
    conGoto(static_cast<std::int16_t>(std::strlen(prompt) - 2), bottomRow);
}

void waitForReturnPrompt(int n) {
    // What the prompt waits under (a listing, the window) keeps its place
    // above the message line when the terminal changes size.
    SceneScope scene(nullptr);
    showReturnPrompt(n);
    waitForReturnKey();
}

void showWait() {
    showMessage(CODE_HIGHLIGHT_BLINK "Wait" CODE_NORMAL);
    conGoto(4, bottomRow);
}

void showInputMode() {
    if (!showmode) return;
    conGoto(static_cast<std::int16_t>(screenWidth - 11), static_cast<std::int16_t>(screenLines - 1));
    showText(CODE_HIGHLIGHT "Input Mode" CODE_NORMAL);
    returnToTextCursor();
}

void heapWaitNotice() {
    SceneScope scene(paintHeapNotice);
    showHeapNotice();
    waitForReturnKey();
    returnToTextCursor();
}

char* joinPieceList(char* dest, std::initializer_list<const char*> pieces) {
    char* buffer = dest ? dest : joinBuffer;
    joinInto(buffer, JOIN_BUFFER_SIZE, pieces);
    return buffer;
}

void centrePad(const char* text) {
    int blanks = (screenWidth - static_cast<int>(std::strlen(text)) - CENTRE_PAD_RESERVE) / 2;
    for (int i = 0; i < blanks; ++i) conPutChar(' ');
}

void abortWithMessage(const char* text) {
    clearMessageLine();
    exitEditor(text);
}

}  // namespace zu
