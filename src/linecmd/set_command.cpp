#include "linecmd/set_command.h"

#include <cstdio>
#include <cstring>

#include "base/scope_guard.h"
#include "console/console.h"
#include "console/message_line.h"
#include "console/width_limits.h"
#include "linecmd/command_words.h"
#include "linecmd/line_command.h"
#include "platform/file_trust.h"
#include "platform/files.h"
#include "screen/window.h"
#include "shell/command_reentry.h"
#include "text/text_helpers.h"

namespace zu {

namespace {

const char* const WORD_SEPARATORS = " =";
// The width of the line-number margin while nu is on.
constexpr std::int16_t NUMBER_MARGIN_WIDTH = 8;

// What storing an option came to: done, nothing to do (a margin switched to
// the state it is in), or the value refused.
enum class Stored : char { DONE, ALREADY_SO, REFUSED };

// The leading digits of a word as a number; none give 0. Large values
// saturate rather than wrap, so they stay out of every accepted range.
std::int16_t leadingNumber(const char* word) {
    std::int32_t n = 0;
    for (; *word >= '0' && *word <= '9'; ++word) n = n * 10 + (*word - '0') > 32767 ? 32767 : n * 10 + (*word - '0');
    return static_cast<std::int16_t>(n);
}

Stored storeMargin(bool on) {
    if (on ? numberMargin > 0 : numberMargin == 0) return Stored::ALREADY_SO;
    numberMargin = on ? NUMBER_MARGIN_WIDTH : 0;
    return Stored::DONE;
}

Stored storeCharacter(const OptionEntry& option) {
    const char* value = nextCommandWord(WORD_SEPARATORS);
    if (!*value) return Stored::REFUSED;
    *option.chars = value[0];
    return Stored::DONE;
}

Stored storeNumber(const OptionEntry& option) {
    std::int16_t n = leadingNumber(nextCommandWord(WORD_SEPARATORS));
    if (n < option.low || n > optionUpperLimit(option)) return Stored::REFUSED;
    *option.number = n;
    return Stored::DONE;
}

Stored storeText(const OptionEntry& option) {
    const char* word = nextCommandWord(WORD_SEPARATORS);
    if (!*word) return Stored::REFUSED;
    // The section list is the one text option; its size bounds the others.
    char joined[SECTIONS_SIZE] = "";
    std::size_t room = option.textSize < SECTIONS_SIZE ? option.textSize : SECTIONS_SIZE;
    for (;;) {
        // A text longer than the option holds is refused whole.
        if (std::strlen(joined) + std::strlen(word) >= room) return Stored::REFUSED;
        std::strcat(joined, word);
        std::size_t length = std::strlen(joined);
        if (joined[length - 1] != '\\') break;
        // A backslash at the end of a word joins it to the next with a blank.
        joined[length - 1] = ' ';
        word = nextCommandWord(" ");
        if (!*word) break;
    }
    std::strcpy(option.chars, joined);
    return Stored::DONE;
}

Stored storeLetter(const OptionEntry& option) {
    char letter = nextCommandWord(WORD_SEPARATORS)[0];
    if (letter != '\0' && std::strchr(option.letters, letter))
        *option.chars = letter;
    else if (option.otherLetter)
        *option.chars = option.otherLetter;
    else
        return Stored::REFUSED;
    return Stored::DONE;
}

// The first of COLOUR_NAMES whose first three letters the word shares.
int colourIndex(const char* word) {
    for (int i = 0; i < 8; ++i)
        if (std::strncmp(word, COLOUR_NAMES[i], 3) == 0) return i;
    return -1;
}

Stored storeColours() {
    const char* word = nextCommandWord(WORD_SEPARATORS);
    bool bright = false;
    if (std::strncmp(word, "bri", 3) == 0) {
        bright = true;
        word = nextCommandWord(WORD_SEPARATORS);
    }
    int foreground = colourIndex(word);
    word = nextCommandWord(WORD_SEPARATORS);
    if (std::strcmp(word, "on") == 0) word = nextCommandWord(WORD_SEPARATORS);
    int background = colourIndex(word);
    if (foreground < 0 || background < 0) return Stored::REFUSED;
    *currentColours = {bright, static_cast<std::int16_t>(30 + foreground), static_cast<std::int16_t>(40 + background)};
    conSetAttribute(MSG_NORMAL);
    return Stored::DONE;
}

Stored store(const OptionEntry& option, bool cleared) {
    switch (option.kind) {
        case OptionKind::FLAG: *option.flag = !cleared; return Stored::DONE;
        case OptionKind::MARGIN: return storeMargin(!cleared);
        case OptionKind::CHARACTER: return storeCharacter(option);
        case OptionKind::NUMBER: return storeNumber(option);
        case OptionKind::TEXT: return storeText(option);
        case OptionKind::LETTER: return storeLetter(option);
        case OptionKind::COLOURS: return storeColours();
        case OptionKind::SCREEN_LINES:
            // The console shows its own message for a size it does not have.
            return setScreenLines(leadingNumber(nextCommandWord(WORD_SEPARATORS))) == Outcome::done
                       ? Stored::DONE
                       : Stored::REFUSED;
    }
    return Stored::REFUSED;
}

void carryOut(AfterSetting after) {
    switch (after) {
        case AfterSetting::REDRAW_WINDOW: dispatchCommand("\x0c"); break;
        case AfterSetting::SHAPE_CURSOR: conSetCursorShape(cursorShapeOf(cursorLetter)); break;
        case AfterSetting::NOTHING: break;
    }
}

Outcome setOption(const OptionEntry* option, bool cleared) {
    if (!option) return Outcome::failed;
    Stored result = store(*option, cleared);
    if (result == Stored::REFUSED) return Outcome::failed;
    if (result == Stored::DONE) carryOut(option->after);
    return Outcome::done;
}

Outcome setOneOption(const char* word) {
    bool cleared = false;
    const OptionEntry* option = findOption(word, &cleared);
    return setOption(option, cleared);
}

const char* letterName(const OptionEntry& option) {
    const char* found = std::strchr(option.letters, *option.chars);
    std::size_t last = std::strlen(option.letters) - 1;
    return option.letterNames[found && *option.chars ? static_cast<std::size_t>(found - option.letters) : last];
}

// One option as the display shows it.
void showOption(const OptionEntry& option) {
    switch (option.kind) {
        case OptionKind::FLAG: showText(*option.flag ? "" : "no", option.name); break;
        case OptionKind::MARGIN: showText(numberMargin > 0 ? "" : "no", option.name); break;
        case OptionKind::CHARACTER: showText(option.name, "=", keyLabel(*option.chars)); break;
        case OptionKind::NUMBER: showText(option.name, "=", formatNumber(*option.number)); break;
        case OptionKind::TEXT: showText(option.name, "=\"", option.chars, "\""); break;
        case OptionKind::LETTER: showText(option.name, "=", letterName(option)); break;
        case OptionKind::SCREEN_LINES: showText(option.name, "=", formatNumber(screenLines)); break;
        case OptionKind::COLOURS:
            showText(option.name, " = ", currentColours->bright ? "bright " : "",
                     COLOUR_NAMES[(currentColours->foreground - 30) & 7], " on ",
                     COLOUR_NAMES[(currentColours->background - 40) & 7]);
            break;
    }
}

const OptionEntry* shownAt(int row, int place) {
    for (const OptionEntry& option : OPTION_TABLE)
        if (option.shownRow == row && option.shownPlace == place) return &option;
    return nullptr;
}

}  // namespace

Outcome setOptions(const char* word) {
    if (std::strcmp(word, "all") == 0 || (word[0] == '\0' && screenState == SCREEN_NORMAL)) {
        showAllOptions();
        return Outcome::done;
    }
    if (setOneOption(word) == Outcome::failed) return Outcome::failed;
    const char* next = nextCommandWord(WORD_SEPARATORS);
    return *next ? setOptions(next) : Outcome::done;
}

Outcome setScreenOption(const char* word) {
    bool cleared = false;
    const OptionEntry* option = findOption(word, &cleared, true);
    return setOption(option, cleared);
}

// The rows of options above the message line, each scrolled up by the
// next, and then the wait for Return.
void showAllOptions() {
    clearMessageLine();
    showText("Setup (EXRC) file = ", setupFileName, "\r\n");
    for (int row = 0; shownAt(row, 0); ++row) {
        for (int place = 0; const OptionEntry* option = shownAt(row, place); ++place) {
            if (place > 0) showText(" ");
            showOption(*option);
        }
        if (shownAt(row + 1, 0)) showText("\r\n");
        conClearToEol();
    }
    conGoto(24, bottomRow);
    conNewline();
    waitForReturn(0);
}

Outcome runSetupLine(const char* line) {
    if (std::strncmp(line, ":se", 3) != 0 && std::strncmp(line, ":ma", 3) != 0 && std::strncmp(line, ":ab", 3) != 0)
        return Outcome::failed;
    char command[SETUP_LINE_SIZE];
    std::strncpy(command, line + 1, sizeof command - 1);
    command[sizeof command - 1] = '\0';
    // Setup lines paint nothing; the screen is normal again afterwards even
    // when a pattern error abandons the line.
    ScopedValue setup(screenState, SCREEN_SETUP, SCREEN_NORMAL);
    runLineCommand(command);
    return Outcome::done;
}

}  // namespace zu
