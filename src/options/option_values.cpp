#include "options/option_values.h"

#include <cstring>

namespace zu {

bool ai, aw, backup, beep, ic, showmode, magic, ws;
char esc2;
std::int16_t wm, ts, ctr, rmar;
char cursorLetter, videoOutput;
char sections[SECTIONS_SIZE];
char setupFileName[SETUP_FILE_NAME_SIZE];

namespace {

constexpr char ESCAPE = 27;

const char* const CURSOR_NAMES[] = {"box", "inbox", "underscore"};
const char* const VIDEO_NAMES[] = {"bios", "ram"};

using K = OptionKind;
using A = AfterSetting;
using L = UpperLimit;

// The order is the order the words are tried in, each "no" form right after
// its word. The long forms that work ("number", "showmode", "sections",
// "cursor", "vid") do so because they begin with the short word;
// "autoindent" begins with none and fails.
const OptionEntry OPTION_ENTRIES[] = {
    {.name = "nu", .word = "nu", .kind = K::MARGIN, .after = A::REDRAW_WINDOW, .shownRow = 0, .shownPlace = 7},
    {.name = "esc2", .word = "esc2", .kind = K::CHARACTER, .chars = &esc2, .initial = ESCAPE,
     .shownRow = 1, .shownPlace = 4},
    {.name = "wm", .word = "wm", .kind = K::NUMBER, .number = &wm, .initial = 0, .low = 0, .high = 60,
     .shownRow = 1, .shownPlace = 0},
    {.name = "ws", .word = "ws", .kind = K::FLAG, .flag = &ws, .flagInitial = true,
     .shownRow = 0, .shownPlace = 8},
    {.name = "backup", .word = "ba", .kind = K::FLAG, .flag = &backup, .flagInitial = false,
     .shownRow = 0, .shownPlace = 2},
    {.name = "beep", .word = "be", .kind = K::FLAG, .flag = &beep, .flagInitial = true,
     .shownRow = 0, .shownPlace = 3},
    {.name = "ic", .word = "ic", .kind = K::FLAG, .flag = &ic, .flagInitial = false,
     .shownRow = 0, .shownPlace = 4},
    {.name = "showmode", .word = "sho", .kind = K::FLAG, .flag = &showmode, .flagInitial = true,
     .shownRow = 0, .shownPlace = 5},
    {.name = "ai", .word = "ai", .kind = K::FLAG, .flag = &ai, .flagInitial = false,
     .shownRow = 0, .shownPlace = 0},
    {.name = "aw", .word = "aw", .kind = K::FLAG, .flag = &aw, .flagInitial = true,
     .shownRow = 0, .shownPlace = 1},
    {.name = "ts", .word = "ts", .kind = K::NUMBER, .number = &ts, .initial = 8, .low = 1,
     .limit = L::HALF_SCREEN_WIDTH, .after = A::REDRAW_WINDOW, .shownRow = 1, .shownPlace = 2},
    {.name = "ctr", .word = "ctr", .kind = K::NUMBER, .number = &ctr, .initial = 40, .low = 3,
     .limit = L::SCREEN_WIDTH_LESS_3, .shownRow = 1, .shownPlace = 3},
    {.name = "rmar", .word = "rmar", .kind = K::NUMBER, .number = &rmar, .initial = 70, .low = 0, .high = 160,
     .shownRow = 1, .shownPlace = 1},
    {.name = "magic", .word = "ma", .kind = K::FLAG, .flag = &magic, .flagInitial = true,
     .shownRow = 0, .shownPlace = 6},
    {.name = "sections", .word = "sec", .kind = K::TEXT, .chars = sections, .initialText = "HUHXH bp",
     .textSize = SECTIONS_SIZE, .shownRow = 1, .shownPlace = 6},
    // The screen words come last.
    {.name = "cursor", .word = "cu", .kind = K::LETTER, .chars = &cursorLetter, .initial = 'i', .letters = "biu",
     .letterNames = CURSOR_NAMES, .otherLetter = 'u', .after = A::SHAPE_CURSOR, .screen = true,
     .shownRow = 1, .shownPlace = 5},
    {.name = "colors", .word = "co", .kind = K::COLOURS, .after = A::REDRAW_WINDOW, .screen = true,
     .shownRow = 3, .shownPlace = 0},
    {.name = "lines", .word = "lines", .kind = K::SCREEN_LINES, .screen = true, .shownRow = 2, .shownPlace = 0},
    {.name = "vid", .word = "v", .kind = K::LETTER, .chars = &videoOutput, .initial = 'r', .letters = "br",
     .letterNames = VIDEO_NAMES, .screen = true, .shownRow = 2, .shownPlace = 1},
};

}  // namespace

const std::span<const OptionEntry> OPTION_TABLE{OPTION_ENTRIES};

void resetOptions() {
    for (const OptionEntry& option : OPTION_TABLE) {
        switch (option.kind) {
            case K::FLAG: *option.flag = option.flagInitial; break;
            case K::CHARACTER:
            case K::LETTER: *option.chars = static_cast<char>(option.initial); break;
            case K::NUMBER: *option.number = option.initial; break;
            case K::TEXT: std::strcpy(option.chars, option.initialText); break;
            case K::MARGIN:
            case K::COLOURS:
            case K::SCREEN_LINES: break;
        }
    }
    std::strcpy(setupFileName, "none");
}

namespace {

bool beginsWith(const char* word, const char* optionWord) {
    return std::strncmp(word, optionWord, std::strlen(optionWord)) == 0;
}

bool switchesLikeAFlag(OptionKind kind) { return kind == K::FLAG || kind == K::MARGIN; }

}  // namespace

const OptionEntry* findOption(const char* word, bool* cleared, bool screenOnly) {
    for (const OptionEntry& option : OPTION_TABLE) {
        if (screenOnly && !option.screen) continue;
        *cleared = false;
        if (beginsWith(word, option.word)) return &option;
        *cleared = true;
        if (switchesLikeAFlag(option.kind) && std::strncmp(word, "no", 2) == 0 && beginsWith(word + 2, option.word))
            return &option;
    }
    *cleared = false;
    return nullptr;
}

}  // namespace zu
