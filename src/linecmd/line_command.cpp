// The line-command interpreter: the range, the global pattern, the command
// word and the table that picks the command for it.
#include "linecmd/line_command.h"

#include <cstring>

#include "motion/line_address.h"
#include "linecmd/command_handlers.h"
#include "linecmd/command_words.h"
#include "linecmd/file_list.h"
#include "linecmd/global.h"
#include "linecmd/map_commands.h"
#include "linecmd/set_command.h"
#include "linecmd/shell_escape.h"
#include "linecmd/substitute.h"
#include "linecmd/tags.h"
#include "motion/line_motions.h"
#include "screen/help_viewer.h"
#include "screen/window.h"

namespace zu {

bool& internalEdit = linecmdLayerState.internalEdit;

namespace {

// A typed command is at most 80 keys, but the editor's own command texts
// carry file names ("e " and the alternate file, "w " and a name); a text
// too long for this is refused, never cut (a cut name would be some other
// file).
constexpr int LINE_COMMAND_SIZE = FILE_NAME_SIZE + 16;

bool beginsWith(const char* word, const char* start) { return std::strncmp(word, start, std::strlen(start)) == 0; }

bool is(const char* word, const char* commandWord) { return std::strcmp(word, commandWord) == 0; }

bool blanksOnly(const char* text) {
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t') return false;
    return true;
}

const char* skipBlanks(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    return text;
}

struct TableWord {
    const char* word;
    KeyTable* table;
    TableAction action;
    const char* kindName;
};

// Prefixes, in the order they are tried: "map!" has to come before "map"
// and "unmap!" before "unmap".
const TableWord TABLE_WORDS[] = {
    {"ab", &abbreviations, TableAction::add, "abbrev"},
    {"unab", &abbreviations, TableAction::remove, "abbrev"},
    {"map!", &inputMaps, TableAction::add, "macro"},
    {"unmap!", &inputMaps, TableAction::remove, "macro"},
    {"map", &commandMaps, TableAction::add, "macro"},
    {"unmap", &commandMaps, TableAction::remove, "macro"},
};

// The command table: the first row the word fits wins, so the order of
// the rows is part of the command language (a word beginning "se" never
// reaches the substitute, "hel" is tried before "he").
Outcome runCommandWord(LineCommand& command, const char* word) {
    if (beginsWith(word, "ta")) return tagCommand(word, nextCommandWord(" "));
    for (const TableWord& entry : TABLE_WORDS)
        if (beginsWith(word, entry.word))
            return tableCommand(*entry.table, entry.action, entry.kindName, restOfCommand());
    if (beginsWith(word, "ar")) return argsCommand();
    if (is(word, "rew")) return rewindCommand();
    if (is(word, "n")) return nextCommand();
    if (word[0] == 't') return copyLines(command, word + 1);
    if (word[0] == 'm') return moveLines(command, word + 1);
    if (is(word, "d")) return deleteLines(command);
    if (is(word, "p")) return printMatchingLines(command.first, command.last, command.globalPattern);
    if (is(word, "we")) return writeThenEdit(restOfCommand());
    if (is(word, "e") || is(word, "e!") || is(word, "e#")) return editCommand(command, word);
    if (is(word, "wq")) return writeAndQuit(command);
    if (is(word, "x") || is(word, "x!")) return exitCommand(command, word);
    if (is(word, "w") || is(word, "w!") || is(word, "w>>")) return writeCommand(command, word);
    if (is(word, "r")) return readCommand();
    if (is(word, "f")) return fileCommand();
    if (beginsWith(word, "se")) return setOptions(nextCommandWord(" ="));
    if (is(word, "q")) return quitCommand(command);
    if (is(word, "q!")) quitNow();
    // "!" takes the rest of the command as it was typed, blanks included.
    if (word[0] == '!') return shellEscapeCommand(std::strchr(command.copy, '!') + 1);
    if (beginsWith(word, "sh")) return shellEscapeCommand("");
    if (beginsWith(word, "hel")) return helpViewer();
    if (beginsWith(word, "he")) return heapReportCommand();
    if (beginsWith(word, "cl")) return clearRegistersCommand();
    if (is(word, "fill") || is(word, "rfill")) return fillRange(command, word[0] == 'r');
    if (is(word, "fillp") || is(word, "rfillp")) return fillParagraph(word[0] == 'r');
    // Without a range the delimiter must be "/" and follow the "s" at once;
    // with one, any delimiter works after blanks.
    if (word[0] == 's' && (command.rangeGiven || word[1] == '/'))
        return substituteCommand(command.first, command.last, command.globalPattern, skipBlanks(command.copy));
    if (beginsWith(word, "up")) return changeLines(command, LineChange::upperCase);
    if (beginsWith(word, "lo")) return changeLines(command, LineChange::lowerCase);
    if (beginsWith(word, "ce")) return changeLines(command, LineChange::centre);
    return Outcome::failed;
}

Outcome finish(const LineCommand& command, Outcome result) {
    if (!command.keepQuitWarning) quitWarned = false;
    returnToTextCursor();
    return result;
}

}  // namespace

Outcome runLineCommand(const char* text) {
    CommandWordsScope words;
    char globalPattern[COMMAND_FIELD_SIZE] = "";
    LineCommand command{curLineNo, curLineNo, false, globalPattern, "", false};
    char buffer[LINE_COMMAND_SIZE];
    if (std::strlen(text) >= sizeof buffer) return finish(command, Outcome::failed);
    std::strcpy(buffer, text);

    // An empty text counts as beginning with a range, and then fails.
    char* rest = buffer;
    if (buffer[0] == '\0' || std::strchr(ADDRESS_START_CHARS, buffer[0])) {
        int used = parseRange(buffer, command.first, command.last);
        if (used < 0) return finish(command, Outcome::failed);
        command.rangeGiven = true;
        rest = buffer + used;
        if (buffer[0] == 'g') {
            // The command follows the closing delimiter; without one the
            // pattern runs to the end and there is no command.
            int closing = extractDelimited(rest, globalPattern, sizeof globalPattern);
            rest += rest[closing] ? closing + 1 : closing;
        }
    }

    char copy[LINE_COMMAND_SIZE];
    std::strcpy(copy, rest);
    command.copy = copy;

    // A range alone moves the cursor to its first line.
    if (command.rangeGiven && blanksOnly(copy)) {
        command.keepQuitWarning = true;
        return finish(command, outcomeOf(gotoLine(command.first)));
    }

    // After a range only a w command is split into words: the other command
    // words must stand alone (a trailing blank makes "1,5d" fail), and
    // their arguments are empty.
    const char* word = rest;
    if (!command.rangeGiven || rest[0] == 'w') {
        startCommandWords(rest);
        word = nextCommandWord(" =");
    } else {
        char* noWords = linecmdLayerState.lineCommand.noWords;
        noWords[0] = '\0';
        startCommandWords(noWords);
    }
    return finish(command, runCommandWord(command, word));
}

}  // namespace zu
