// The words of a line command, taken one at a time, each command with the
// separators it wants. The text is split in place, so the word returned
// stays valid until the next command text is started.
#pragma once

namespace zu {

// Starts taking words from text (which must be writable).
void startCommandWords(char* text);
// The next word: leading separators are skipped and the word ends at the
// next separator, which is overwritten by its end. An empty word when none
// is left.
char* nextCommandWord(const char* separators);
// What stands after the last word taken and the one separator that ended
// it, untouched.
char* restOfCommand();

}  // namespace zu
