// The message line (the bottom row): messages with their attribute code
// bytes, the "press return" waits, the mode and wait indicators, the
// bottom-line editor and the joining of message pieces.
#pragma once
#include <concepts>
#include <cstdint>
#include <initializer_list>

#include "console/console_state.h"  // JOIN_BUFFER_SIZE
#include "platform/message_codes.h"

namespace zu {

constexpr int MESSAGE_BUFFER_SIZE = 160;
constexpr int BOTTOM_INPUT_KEYS = 80;
// The most pieces one message or join is made of: no message of the editor
// needs more, and a longer list is more likely a mistake than a message.
constexpr int MAX_MESSAGE_PIECES = 6;

// One to MAX_MESSAGE_PIECES texts; a longer list does not compile.
template <class... Pieces>
concept MessagePieces = sizeof...(Pieces) >= 1 && sizeof...(Pieces) <= MAX_MESSAGE_PIECES &&
                        (std::convertible_to<Pieces, const char*> && ...);

// What showText and joinPieces run, for their pieces in order; call those.
void showPieceList(std::initializer_list<const char*> pieces);
char* joinPieceList(char* dest, std::initializer_list<const char*> pieces);

// Writes the pieces joined (up to the first null one, cut to
// MESSAGE_BUFFER_SIZE - 1 bytes, keeping a closing code byte) at the
// console cursor, obeying their code bytes.
template <class... Pieces>
    requires MessagePieces<Pieces...>
void showText(Pieces... pieces) {
    showPieceList({static_cast<const char*>(pieces)...});
}
void showMessage(const char* text);
void clearMessageLine();
// The "press return" prompt ("More" for n < 0) and the wait for Return.
// Commands call waitForReturn (screen/window.h), which repaints the window
// afterwards where n asks for it.
void waitForReturnPrompt(int n);
// The prompt of waitForReturnPrompt alone, the console cursor after it,
// and the wait alone (every key but Return ignored), for a page that paints
// its prompt itself after a size change.
void showReturnPrompt(int n);
void waitForReturnKey();
void showWait();
void showInputMode();
void heapWaitNotice();
// How a line typed on the message line ended: abandoned (a Backspace on the
// empty line, or every keystroke spent without a Return; buf is then
// empty), or entered with buf holding what was typed.
struct BottomLineInput {
    bool abandoned;
    int lastIndex;  // of the last character stored, -1 for an empty line
    bool hasText() const { return !abandoned && lastIndex >= 0; }
};
// buf must hold BOTTOM_INPUT_KEYS bytes.
BottomLineInput readBottomLine(char prompt, char* buf);
void putVisibleChar(char c);
// Joins the pieces (stopping at a null one) into dest, or with dest null
// into one shared buffer that the next such call overwrites. The text is
// cut to JOIN_BUFFER_SIZE - 1 characters, so a dest of the caller's must
// hold JOIN_BUFFER_SIZE bytes unless the caller keeps the pieces shorter.
template <class... Pieces>
    requires MessagePieces<Pieces...>
char* joinPieces(char* dest, Pieces... pieces) {
    return joinPieceList(dest, {static_cast<const char*>(pieces)...});
}
void centrePad(const char* text);
[[noreturn]] void abortWithMessage(const char* text);

}  // namespace zu
