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

// A line command may run others (x runs w and q, e its +command); each
// keeps its words in a scope of its own, so the words of the outer command
// are where they were when the inner one is done.
struct CommandWordsScope {
    CommandWordsScope();
    ~CommandWordsScope();
    CommandWordsScope(const CommandWordsScope&) = delete;
    CommandWordsScope& operator=(const CommandWordsScope&) = delete;

private:
    char* saved;
};

}  // namespace zu
