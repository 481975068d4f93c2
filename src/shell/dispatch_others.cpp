// The commands of the command table that reach registers, line commands,
// searches and files: the register prefix, @, ":", "/", "?", n, N, &, ZZ,
// ^G, ^^, ^] and v.
#include <cstdio>
#include <cstring>

#include "console/message_line.h"
#include "edit/edit_columns.h"
#include "edit/register_macro.h"
#include "edit/registers.h"
#include "linecmd/file_commands.h"
#include "linecmd/line_command.h"
#include "linecmd/search.h"
#include "linecmd/substitute.h"
#include "motion/line_motions.h"
#include "screen/window.h"
#include "shell/dispatch_commands.h"
#include "shell/dispatcher.h"
#include "shell/version_screen.h"
#include "text/key_table.h"
#include "text/line_list.h"

namespace zu {

namespace {

// The interpreter splits its text in place, so even the fixed one-word
// commands are handed over in a buffer of their own.
Outcome runFixedLineCommand(const char* text) {
    char copy[16];
    std::snprintf(copy, sizeof copy, "%s", text);
    return runLineCommand(copy);
}

}  // namespace

// Only the lower-case letters name registers; the selection holds until
// the next store or put.
CommandResult runSelectRegister(const DispatchedCommand& command) {
    char letter = command.argument[0];
    if (letter < 'a' || letter > 'z') return CommandResult::failed;
    selectedRegister = namedRegisters[letter - 'a'];
    return CommandResult::done;
}

CommandResult runMacro(const DispatchedCommand& command) { return resultOf(runRegisterMacro(command.argument[0])); }

CommandResult runLineCommandTyped(const DispatchedCommand&) {
    char line[BOTTOM_INPUT_KEYS + 1];
    if (readBottomLine(':', line).abandoned) return CommandResult::cancelled;
    return resultOf(runLineCommand(line));
}

CommandResult runSearch(const DispatchedCommand& command) {
    char pattern[BOTTOM_INPUT_KEYS + 1];
    if (readBottomLine(command.key, pattern).abandoned) return CommandResult::cancelled;
    lastSearchDirection = command.key;
    return searchCommand(command.key, pattern);
}

// n and N: the remembered pattern, n in the direction of the last search,
// N in the other; neither changes that direction.
CommandResult runSearchAgain(const DispatchedCommand& command) {
    char direction = lastSearchDirection == '?' ? '?' : '/';
    if (command.key == 'N') direction = direction == '/' ? '?' : '/';
    const char shown[] = {direction, '\0'};
    showMessage(joinPieces(nullptr, shown, lastSearchPattern));
    char pattern[SEARCH_PATTERN_SIZE];
    std::memcpy(pattern, lastSearchPattern, sizeof pattern);
    pattern[sizeof pattern - 1] = '\0';
    return searchCommand(direction, pattern);
}

CommandResult runRepeatSubstitute(const DispatchedCommand&) {
    char copy[REPEAT_SUBSTITUTE_SIZE];
    std::memcpy(copy, repeatSubstituteText, sizeof copy);
    copy[sizeof copy - 1] = '\0';
    return resultOf(runLineCommand(copy));
}

// ZZ: write when there is something to write, then quit.
CommandResult runWriteAndQuit(const DispatchedCommand& command) {
    if (command.argument[0] != 'Z') return CommandResult::failed;
    if (modifiedFlag && runFixedLineCommand("w") == Outcome::failed) return CommandResult::failed;
    return resultOf(runFixedLineCommand("q"));
}

CommandResult runFileInformation(const DispatchedCommand&) { return resultOf(runFixedLineCommand("f")); }

CommandResult runAlternateFile(const DispatchedCommand&) { return resultOf(switchToAlternateFile()); }

// ^]: the word from the cursor to the end of word that "e" reaches is
// looked up as a tag. When e cannot move (the last word of the text) the
// word is the one character under the cursor.
CommandResult runTagAtCursor(const DispatchedCommand&) {
    std::int16_t col = curCol;
    std::int16_t line = curLineNo;
    dispatchCommand("e");
    if (curLineNo != line || curCol < col) return CommandResult::failed;
    // Through the whole of the word's last character.
    int length = unitEndOf(curLine->text, curCol) - col + 1;
    char tagCommand[PAINT_BUFFER_SIZE + 8];
    // A line's text is kept below the paint buffer; a longer word is
    // refused rather than cut.
    if (length + 5 > static_cast<int>(sizeof tagCommand)) return CommandResult::failed;
    std::memcpy(tagCommand, "tag ", 4);
    std::memcpy(tagCommand + 4, curLine->text + col, static_cast<std::size_t>(length));
    tagCommand[4 + length] = '\0';
    dispatchCommand("b");
    return resultOf(runLineCommand(tagCommand));
}

CommandResult runVersion(const DispatchedCommand&) {
    showVersionScreen();
    dispatchCommand("\x0c");
    return CommandResult::done;
}

}  // namespace zu
