/*
 * Takes the words of an option command one after another, matches each against short stems and
 * stores the outcome in plain globals. setOptions hands a word to setOneOption, which passes what
 * it does not know to setScreenOption; the branch that matches pulls its own value through
 * nextCommandWord. That reading position is shared, so a branch must consume just its value before
 * setOptions asks for the next word. Setup lines take the same route through runLineCommand, with
 * screenState telling the two uses apart. A change of number margin, tab stops or colours ends by
 * dispatching Ctrl-L.
 */
#include "shell/options.h"

#include <cstdio>
#include <cstring>

#include "linecmd/command_words.h"
#include "linecmd/line_command.h"
#include "platform/file_trust.h"
#include "platform/files.h"
#include "screen/console.h"
#include "screen/message_line.h"
#include "shell/dispatcher.h"
#include "text/text_helpers.h"

namespace zu {

// Apart from esc2, which holds a key, these hold the letter 'y' or 'n'; both are non-zero, so the
// code here compares with 'y'.
char ai, aw, backup, beep, ic, showmode, magic, ws, esc2;
std::int16_t wm, ts, ctr, rmar;
char cursorLetter, videoOutput;
char sections[SECTIONS_SIZE];
char setupFileName[SETUP_FILE_NAME_SIZE];

void resetOptions() {
    ai = 'n';
    aw = 'y';
    backup = 'n';
    beep = 'y';
    ic = 'n';
    showmode = 'y';
    magic = 'y';
    ws = 'y';
    // 27 is Escape itself, so by default there is no additional key.
    esc2 = 27;
    wm = 0;
    ts = 8;
    ctr = 40;
    rmar = 70;
    cursorLetter = 'i';
    videoOutput = 'r';
    std::strcpy(sections, "HUHXH bp");
    std::strcpy(setupFileName, "none");
}

namespace {

const char* const WORD_SEPARATORS = " =";

// The typed word may be longer than the stem but not shorter: "showmode" and "sho" match "sho",
// "sh" does not.
bool beginsWith(const char* word, const char* optionWord) {
    return std::strncmp(word, optionWord, std::strlen(optionWord)) == 0;
}

struct FlagWord {
    const char* word;
    char* flag;
    char value;
};

// In the order they are tried: the first option word the typed word
// begins with wins, so "be" takes "beautify" and "ba" takes "backup".
const FlagWord FLAG_WORDS[] = {
    {"ws", &ws, 'y'},     {"nows", &ws, 'n'},          {"ba", &backup, 'y'}, {"noba", &backup, 'n'},
    {"be", &beep, 'y'},   {"nobe", &beep, 'n'},        {"ic", &ic, 'y'},     {"noic", &ic, 'n'},
    {"sho", &showmode, 'y'}, {"nosho", &showmode, 'n'}, {"ai", &ai, 'y'},     {"noai", &ai, 'n'},
    {"aw", &aw, 'y'},     {"noaw", &aw, 'n'},
};
const FlagWord MAGIC_WORDS[] = {{"ma", &magic, 'y'}, {"noma", &magic, 'n'}};

// The leading digits of a word as a number; none give 0. Large values
// saturate rather than wrap, so they stay out of every accepted range.
std::int16_t leadingNumber(const char* word) {
    std::int32_t n = 0;
    // Capping at each digit keeps n * 10 + 9 within 32 bits: "99999" reaches 9999, then 99999 is
    // cut to 32767, and further digits leave it there.
    for (; *word >= '0' && *word <= '9'; ++word) n = n * 10 + (*word - '0') > 32767 ? 32767 : n * 10 + (*word - '0');
    return static_cast<std::int16_t>(n);
}

// A refused number leaves the option as it was. A missing value reads as 0, which wm and rmar
// accept and ts and ctr refuse.
int setNumber(std::int16_t& option, std::int16_t low, std::int16_t high) {
    std::int16_t n = leadingNumber(nextCommandWord(WORD_SEPARATORS));
    if (n < low || n > high) return -1;
    option = n;
    return 0;
}

int setSections() {
    const char* word = nextCommandWord(WORD_SEPARATORS);
    if (!*word) return -1;
    // Built aside, so that a list refused half-way leaves sections untouched.
    char joined[SECTIONS_SIZE] = "";
    for (;;) {
        // A list longer than the option holds is refused whole.
        if (std::strlen(joined) + std::strlen(word) >= SECTIONS_SIZE) return -1;
        std::strcat(joined, word);
        std::size_t length = std::strlen(joined);
        if (joined[length - 1] != '\\') break;
        // A backslash at the end of a word joins it to the next with a blank.
        joined[length - 1] = ' ';
        word = nextCommandWord(" ");
        if (!*word) break;
    }
    std::strcpy(sections, joined);
    return 0;
}

// One option word; 0 or -1.
int setOneOption(const char* word) {
    if (beginsWith(word, "nu")) {
        // Ctrl-L is dispatched only when the margin really changes; repeating "nu" costs nothing.
        if (numberMargin <= 0) {
            numberMargin = 8;
            dispatchCommand("\x0c");
        }
        return 0;
    }
    if (beginsWith(word, "nonu")) {
        if (numberMargin != 0) {
            numberMargin = 0;
            dispatchCommand("\x0c");
        }
        return 0;
    }
    if (beginsWith(word, "esc2")) {
        const char* value = nextCommandWord(WORD_SEPARATORS);
        if (!*value) return -1;
        esc2 = value[0];
        return 0;
    }
    if (beginsWith(word, "wm")) return setNumber(wm, 0, 60);
    for (const FlagWord& flag : FLAG_WORDS) {
        if (beginsWith(word, flag.word)) {
            *flag.flag = flag.value;
            return 0;
        }
    }
    if (beginsWith(word, "ts")) {
        // The lower bound keeps tab stops from being zero; on an 80-column screen the upper one is
        // 40.
        if (setNumber(ts, 1, static_cast<std::int16_t>(screenWidth / 2)) != 0) return -1;
        dispatchCommand("\x0c");
        return 0;
    }
    if (beginsWith(word, "ctr")) return setNumber(ctr, 3, static_cast<std::int16_t>(screenWidth - 3));
    if (beginsWith(word, "rmar")) return setNumber(rmar, 0, 160);
    for (const FlagWord& flag : MAGIC_WORDS) {
        if (beginsWith(word, flag.word)) {
            *flag.flag = flag.value;
            return 0;
        }
    }
    if (beginsWith(word, "sec")) return setSections();
    return setScreenOption(word);
}

// The first of COLOUR_NAMES whose first three letters the word shares.
int colourIndex(const char* word) {
    for (int i = 0; i < 8; ++i)
        if (std::strncmp(word, COLOUR_NAMES[i], 3) == 0) return i;
    return -1;
}

int setColours() {
    const char* word = nextCommandWord(WORD_SEPARATORS);
    std::int16_t bright = 0;
    if (beginsWith(word, "bri")) {
        bright = 1;
        word = nextCommandWord(WORD_SEPARATORS);
    }
    int foreground = colourIndex(word);
    word = nextCommandWord(WORD_SEPARATORS);
    if (std::strcmp(word, "on") == 0) word = nextCommandWord(WORD_SEPARATORS);
    int background = colourIndex(word);
    // Both names are checked before the colours are stored, so one bad name changes neither. The
    // stored numbers are offset: index 4 becomes 34 as foreground and 44 as background.
    if (foreground < 0 || background < 0) return -1;
    *currentColours = {bright, static_cast<std::int16_t>(30 + foreground), static_cast<std::int16_t>(40 + background)};
    conSetAttribute(MSG_NORMAL);
    dispatchCommand("\x0c");
    return 0;
}

void writeFlag(const char* shownName, bool on) { showText(3, on ? "" : "no", shownName, " "); }

const char* cursorName() {
    switch (cursorLetter) {
        case 'b': return "box";
        case 'i': return "inbox";
        default: return "underscore";
    }
}

}  // namespace

// A bare "se" lists the options only in the normal state; in a setup line the empty word matches
// no stem and fails, so start-up does not stop at a listing.
int setOptions(const char* word) {
    if (std::strcmp(word, "all") == 0 || (word[0] == '\0' && screenState == SCREEN_NORMAL)) {
        showAllOptions();
        return 0;
    }
    // Words are applied as they are read, with no undoing: in "ai ts=0 aw", ai is set, ts fails
    // and aw is never reached.
    if (setOneOption(word) != 0) return -1;
    const char* next = nextCommandWord(WORD_SEPARATORS);
    return *next ? setOptions(next) : 0;
}

int setScreenOption(const char* word) {
    if (beginsWith(word, "cu")) {
        char letter = nextCommandWord(WORD_SEPARATORS)[0];
        // An unknown or missing letter is not an error but selects the underscore.
        cursorLetter = letter == 'u' || letter == 'b' || letter == 'i' ? letter : 'u';
        conSetCursorShape(cursorLetter);
        return 0;
    }
    if (beginsWith(word, "co")) return setColours();
    if (beginsWith(word, "lines")) return setScreenLines(leadingNumber(nextCommandWord(WORD_SEPARATORS)));
    if (beginsWith(word, "v")) {
        char choice = nextCommandWord(WORD_SEPARATORS)[0];
        if (choice != 'b' && choice != 'r') return -1;
        videoOutput = choice;
        return 0;
    }
    return -1;
}

void showAllOptions() {
    clearMessageLine();
    showText(3, "Setup (EXRC) file = ", setupFileName, "\r\n");
    writeFlag("ai", ai == 'y');
    writeFlag("aw", aw == 'y');
    writeFlag("backup", backup == 'y');
    writeFlag("beep", beep == 'y');
    writeFlag("ic", ic == 'y');
    writeFlag("showmode", showmode == 'y');
    writeFlag("magic", magic == 'y');
    writeFlag("nu", numberMargin > 0);
    showText(3, ws == 'y' ? "" : "no", "ws", "\r\n");
    conClearToEol();
    showText(4, "wm=", formatNumber(wm), " rmar=", formatNumber(rmar));
    showText(4, " ts=", formatNumber(ts), " ctr=", formatNumber(ctr));
    showText(4, " esc2=", keyLabel(esc2), " cursor=", cursorName());
    showText(3, " sections=\"", sections, "\"\r\n");
    conClearToEol();
    showText(4, "lines=", formatNumber(screenLines), " vid=", videoOutput == 'b' ? "bios" : "ram");
    showText(1, "\r\n");
    conClearToEol();
    // Takes off the 30 and 40 that setColours added; the mask keeps the index within the eight
    // names.
    showText(5, "colors = ", currentColours->bright ? "bright " : "", COLOUR_NAMES[(currentColours->foreground - 30) & 7],
             " on ", COLOUR_NAMES[(currentColours->background - 40) & 7]);
    conClearToEol();
    conGoto(24, bottomRow);
    conNewline();
    waitForReturn(0);
}

// Just three characters are compared, so ":se ai" and ":set ai" both pass. A result of 0 means the
// line was run, not that its command succeeded.
int runSetupLine(const char* line) {
    if (std::strncmp(line, ":se", 3) != 0 && std::strncmp(line, ":ma", 3) != 0 && std::strncmp(line, ":ab", 3) != 0)
        return -1;
    char command[SETUP_LINE_SIZE];
    std::strncpy(command, line + 1, sizeof command - 1);
    // strncpy leaves no terminator when the text fills the buffer.
    command[sizeof command - 1] = '\0';
    screenState = SCREEN_SETUP;
    runLineCommand(command);
    // Set to normal whatever the state was before the call.
    screenState = SCREEN_NORMAL;
    return 0;
}

// The current directory is tried before PATH. fullName must have room for SETUP_FILE_NAME_SIZE
// bytes, and the caller closes the returned file.
std::FILE* findSetupFile(const char* name, char* fullName, bool (*accept)(const char* path)) {
    std::FILE* file = !accept || accept(name) ? openForReading(name) : nullptr;
    if (file) {
        // The directory as the system gives it: on a case-sensitive file
        // system an upper-cased path would name some other place.
        char directory[SETUP_FILE_NAME_SIZE];
        if (!currentDirectory(directory, sizeof directory)) directory[0] = '\0';
        std::size_t length = std::strlen(directory);
        // Avoids a doubled slash when the directory is the root: "/" and "EXRC" give "/EXRC".
        const char* separator = length > 0 && directory[length - 1] == '/' ? "" : "/";
        // A name too long for the buffer is shown cut; the file is open.
        if (std::snprintf(fullName, SETUP_FILE_NAME_SIZE, "%s%s%s", directory, separator, name) >= SETUP_FILE_NAME_SIZE)
            fullName[SETUP_FILE_NAME_SIZE - 1] = '\0';
        return file;
    }
    // Also reached when accept turned the local file down; the same test is handed to the search.
    if (searchAlongPathFor(name, fullName, SETUP_FILE_NAME_SIZE, accept)) file = openForReading(fullName);
    if (file) return file;
    // Replaces whatever the search left, including a path that was found but would not open.
    std::strcpy(fullName, "none");
    return nullptr;
}

}  // namespace zu
