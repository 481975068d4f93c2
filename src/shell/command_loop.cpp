#include "shell/command_loop.h"

#include <cstring>

#include "base/utf8.h"
#include "console/console.h"
#include "console/message_line.h"
#include "keys/key_input.h"
#include "options/option_values.h"
#include "shell/dispatcher.h"
#include "shell/startup.h"
#include "text/key_table.h"
#include "text/line_list.h"
#include "text/memory_guard.h"
#include "text/text_view.h"

namespace zu {

const char ARGUMENT_COMMANDS[] = "!FTZcdfmrtyz'`\"<>[]@";
const char OPERATOR_COMMANDS[] = "!cdy<>";
const char MOTION_ARGUMENT_CHARS[] = "'`ftFT";
const char REPEATABLE_COMMANDS[] = "ACDIJOPRSXacdioprsx~<>";
const char CHECKED_COMMANDS[] = "aAiIoOsSdDcCuJRpP.";

namespace {

bool inSet(const char* set, int c) { return c != 0 && std::strchr(set, c) != nullptr; }

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// The command being collected. A command too long for the buffer is still
// read to its end, by the same rules, and then refused.
struct CommandBuffer {
    char text[COLLECT_BUFFER_SIZE];
    int length;
    bool overflow;

    void clear() {
        length = 0;
        overflow = false;
        text[0] = '\0';
    }
    void append(int key) {
        if (length >= COLLECT_BUFFER_SIZE - 1) {
            overflow = true;
            return;
        }
        text[length++] = static_cast<char>(key);
        text[length] = '\0';
    }
};

int readAndAppend(CommandBuffer& command) {
    int key = readKey();
    command.append(key);
    return key;
}

// The argument a command reads after its letter (the character r puts in,
// the one f looks for, a mark's or a register's name): in the character
// view the whole of a character typed as several bytes, which the command
// then has together. Returns the first byte.
int readArgument(CommandBuffer& command) {
    int key = readKey();
    if (!byCharacters() || key < 0x80) {
        command.append(key);
        return key;
    }
    char bytes[UTF8_MAX_BYTES];
    int length = readCharacterKeys(key, bytes);
    for (int i = 0; i < length; ++i) command.append(static_cast<unsigned char>(bytes[i]));
    return key;
}

void takeLineSnapshot() {
    guardedFree(lineSnapshot);
    lineSnapshot = dupString(curLine ? curLine->text : "\n");
}

enum class MapOutcome { none, feedStarted, dispatched };

// Looks the keys collected so far up in the command-mode maps, reading
// further keys while they are the beginning of a longer map.
MapOutcome applyCommandMaps(CommandBuffer& command) {
    // One byte more than the feed holds tells a value that had to be cut.
    char value[FEED_SIZE + 1];
    std::int16_t found = keyTableFind(commandMaps, command.text, value, sizeof value);
    if (found < 0) return MapOutcome::none;
    while (found == 0 && !command.overflow) {
        readAndAppend(command);
        found = keyTableFind(commandMaps, command.text, value, sizeof value);
    }
    if (found > 0) {
        if (std::strlen(value) >= FEED_SIZE) {
            // A map whose keys do not fit the feed is refused rather than
            // run cut short.
            ringBell();
            return MapOutcome::dispatched;
        }
        std::memcpy(mapFeed, value, std::strlen(value) + 1);
        mapFeedPos = -1;
        mapFeedActive = true;
        return MapOutcome::feedStarted;
    }
    // The keys began a map but did not complete one: they run as a command.
    if (command.overflow || dispatchCommand(command.text) == CommandResult::failed) ringBell();
    return MapOutcome::dispatched;
}

// Reads the count, the command character and its arguments after the first
// key. Returns false when the command was cancelled (the bell has rung).
bool collectCommand(CommandBuffer& command, int key, int& commandChar) {
    if (key >= '1' && key <= '9') {
        int digits = 1;
        key = readAndAppend(command);
        while (isDigit(key) && digits < MAX_COUNT_DIGITS) {
            ++digits;
            key = readAndAppend(command);
        }
    }
    commandChar = key;
    if (!inSet(ARGUMENT_COMMANDS, commandChar)) return true;
    if (commandChar == 'r' && !mapFeedActive) showInputMode();
    int second = readArgument(command);
    if (!inSet(OPERATOR_COMMANDS, commandChar)) return true;
    if (inSet(MOTION_ARGUMENT_CHARS, second)) {
        readArgument(command);
    } else if (second == '/' || second == '?') {
        char pattern[BOTTOM_INPUT_KEYS + 1];
        if (!readBottomLine(static_cast<char>(second), pattern).hasText()) {
            ringBell();
            return false;
        }
        for (const char* p = pattern; *p; ++p) command.append(static_cast<unsigned char>(*p));
    } else if (second >= '1' && second <= '9') {
        // A count for the motion; the first key after it is the motion,
        // which takes no argument of its own here (d2fx ends at the f).
        while (isDigit(readAndAppend(command))) {
        }
    }
    return true;
}

void runCommand(const CommandBuffer& command, int commandChar, std::int16_t& qRunLength) {
    if (inSet(REPEATABLE_COMMANDS, commandChar)) std::memcpy(lastCommand, command.text, command.length + 1);
    qRunLength = std::strcmp(command.text, "q") == 0 ? qRunLength + 1 : 0;
    std::int16_t lineBefore = curLineNo;
    std::int16_t lastBefore = lastLineNo;
    if (dispatchCommand(command.text) == CommandResult::failed) {
        // The old editors answered a run of q keystrokes this way.
        if (qRunLength >= 10) showMessage("IPC");
        mapFeedActive = false;
        mapFeedPos = -1;
        ringBell();
        return;
    }
    if (inSet(CHECKED_COMMANDS, commandChar)) {
        checkHeapLow();
        if (const char* damage = checkLineList()) exitEditor(damage);
    }
    if (curLineNo != lineBefore || lastLineNo != lastBefore) takeLineSnapshot();
}

}  // namespace

void commandLoop() {
    checkHeapLow();
    takeLineSnapshot();
    CommandBuffer command;
    std::int16_t qRunLength = 0;
    for (;;) {
        command.clear();
        int key = readKey();
        if ((key == 27 || key == static_cast<unsigned char>(esc2)) && !keyWaiting()) {
            ringBell();
            continue;
        }
        command.append(key);
        if (!mapFeedActive && applyCommandMaps(command) != MapOutcome::none) continue;
        int commandChar = 0;
        if (!collectCommand(command, key, commandChar)) continue;
        if (command.overflow) {
            ringBell();
            continue;
        }
        runCommand(command, commandChar, qRunLength);
    }
}

}  // namespace zu
