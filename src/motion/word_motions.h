// Word motions: w W b B e E. wordTarget finds the target inside one line
// and knows nothing of other lines; wordMotion is the command, which goes
// on to the next or previous line when the line runs out.
#pragma once
#include <cstdint>

#include "base/outcome.h"

namespace zu {

extern const char BLANKS[];
extern const char PUNCTUATION[];
// The blanks followed by the punctuation.
extern const char WORD_DELIMITERS[];

// In the character view the positions are whole characters (a mark joined
// to one goes with it) and a character outside ASCII is a word character
// when it is a letter or a digit, punctuation otherwise; the byte view
// steps over bytes and takes every byte from 0x80 up as a word character.

// Which characters a scan stops at: those in its set, or those not in it.
enum class ScanFor : char { inSet, notInSet };

// The first position after col in direction dir (1 forward, -1 backward)
// whose character is what mode looks for; with back, one short of it (the
// one before it forward, after it backward). Without a hit: the line's end
// in that direction with back, else -1. col -1 gives -1.
std::int16_t scanLine(const char* text, std::int16_t col, int dir, const char* set, ScanFor mode, bool back);
// The index reached from col by count steps of cmd inside text, or -1. A
// col inside a character counts from that character's start.
std::int16_t wordTarget(const char* text, std::int16_t col, char cmd, std::int16_t count);
// The command: failed when a line must be crossed and there is none.
Outcome wordMotion(char cmd, std::int16_t count);

}  // namespace zu
