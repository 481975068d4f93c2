// The attribute code bytes of messages. A message's leading code selects
// the attribute of its text and a trailing one the attribute left in force
// after it (showText, message_line.h); conSetAttribute takes them one by
// one, and the exit message written after the terminal is given back
// (renderExitMessage, terminal.h) turns them into the terminal's own. Each
// byte is written here once.
//
// The codes are string literals, for a message to be joined with them at
// compile time:
//     CODE_HIGHLIGHT "File too big" CODE_NORMAL
// Escapes are read before literals are joined, so no letter of the text can
// run into the code and change it, as a hex digit after an inline "\x02"
// would ("\x02" "F" is two bytes, "\x02F" is one).
#pragma once

// The editor's normal attribute: the colours in force.
#define CODE_NORMAL "\x01"
// Black on light grey, or light grey on black over a cell whose background
// is light grey already: the text stands out from what it is written over.
#define CODE_HIGHLIGHT "\x02"
// The attribute already under the console cursor, its blink turned over.
#define CODE_BLINK "\x05"
// The highlight, blinking.
#define CODE_HIGHLIGHT_BLINK "\x06"

namespace zu {

// The same codes as single bytes, for conSetAttribute and for reading the
// frame of a message.
constexpr char MSG_NORMAL = CODE_NORMAL[0];
constexpr char MSG_HIGHLIGHT = CODE_HIGHLIGHT[0];
constexpr char MSG_BLINK = CODE_BLINK[0];
constexpr char MSG_HIGHLIGHT_BLINK = CODE_HIGHLIGHT_BLINK[0];

}  // namespace zu
