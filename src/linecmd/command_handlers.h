// Inside the line-command interpreter: one command taken apart, and the
// commands that the word table runs. Each returns 0 or -1 (-2 nowhere).
#pragma once
#include <cstdint>

#include "linecmd/file_commands.h"

namespace zu {

struct LineCommand {
    std::int16_t first;         // the range; the cursor line when none was typed
    std::int16_t last;
    bool rangeGiven;
    const char* globalPattern;  // of the g prefix, "" for none
    const char* copy;           // the text after the range, before it was split into words
    // Set by the commands that leave the warning of q standing (a bare
    // range, w without a name, wq, x without a name, e#, q itself).
    bool keepQuitWarning;
};

// Lines of the buffer (range_commands.cpp).
int copyLines(LineCommand& command, const char* destination);
int moveLines(LineCommand& command, const char* destination);
int deleteLines(LineCommand& command);
// What the up, lo and ce commands do to each line.
enum class LineChange : char { upperCase, lowerCase, centre };
int changeLines(LineCommand& command, LineChange op);
int fillRange(LineCommand& command, bool sentenceBreaks);
int fillParagraph(bool sentenceBreaks);

// Files (file_commands.cpp, write_file.cpp, read_file.cpp). The words
// after the command word are taken with nextCommandWord.
int editCommand(LineCommand& command, const char* word);
int writeThenEdit(const char* name);
int nextCommand();
int rewindCommand();
int argsCommand();
int writeCommand(LineCommand& command, const char* word);
// The whole buffer to name, replacing the file; a changed buffer is then
// unchanged. What the automatic writes before leaving a file use.
int writeBuffer(const char* name, WriteRule rule);
int writeAndQuit(LineCommand& command);
int exitCommand(LineCommand& command, const char* word);
int readCommand();
int fileCommand();
int quitCommand(LineCommand& command);
[[noreturn]] void quitNow();

}  // namespace zu
