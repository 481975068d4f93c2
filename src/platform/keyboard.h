// Keys, one byte each, as the PC keyboard delivered them: an ordinary key is
// its 8-bit code, an extended key (cursor and function keys) is the byte 0
// followed by its scan code.
#pragma once
#include <cstdint>

namespace zu {

// Keys come from the terminal or a non-terminal standard input; tests
// install a source of their own (platform_test_hooks.h).

// Reads one key. Brings the screen up to date first, carries out a pending
// Ctrl-Break (see break_signal.h) and ends the program cleanly at the end of
// the input.
int keyboardRead();
// True when a key is waiting (bytes already read, or arriving within a few
// milliseconds, so the rest of an escape sequence counts as waiting).
bool keyboardKeyWaiting();

// Reads one line with echo into the screen grid at its cursor in attribute
// attr, as the DOS line input did (Return ends it, Backspace erases).
// Stores at most size - 1 bytes and a NUL. As there, Return (13 or 10)
// echoes as a carriage return (the cursor goes to column 0 of its row),
// DEL erases like Backspace, extended keys are ignored and a key that no
// longer fits rings the bell.
void keyboardReadLine(char* buffer, int size, std::uint8_t attr);

// What ends the program when the keys run out; the shell installs its exit.
void setEndOfInputAction(void (*action)());

}  // namespace zu
