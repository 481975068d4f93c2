// Inside the line-command interpreter: one command taken apart, and the
// commands that the word table runs. Each answers done or failed.
#pragma once
#include <cstdint>

#include "base/outcome.h"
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
Outcome copyLines(LineCommand& command, const char* destination);
Outcome moveLines(LineCommand& command, const char* destination);
Outcome deleteLines(LineCommand& command);
// What the up, lo and ce commands do to each line.
enum class LineChange : char { upperCase, lowerCase, centre };
Outcome changeLines(LineCommand& command, LineChange op);
Outcome fillRange(LineCommand& command, bool sentenceBreaks);
Outcome fillParagraph(bool sentenceBreaks);

// Files (file_commands.cpp, write_file.cpp, read_file.cpp). The words
// after the command word are taken with nextCommandWord.
Outcome editCommand(LineCommand& command, const char* word);
Outcome writeThenEdit(const char* name);
Outcome nextCommand();
Outcome rewindCommand();
Outcome argsCommand();
Outcome writeCommand(LineCommand& command, const char* word);
// The whole buffer to name, replacing the file; a changed buffer is then
// unchanged. What the automatic writes before leaving a file use.
Outcome writeBuffer(const char* name, WriteRule rule);
Outcome writeAndQuit(LineCommand& command);
Outcome exitCommand(LineCommand& command, const char* word);
Outcome readCommand();
Outcome fileCommand();
Outcome quitCommand(LineCommand& command);
[[noreturn]] void quitNow();

}  // namespace zu
