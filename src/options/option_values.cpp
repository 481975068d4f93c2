#include "options/option_values.h"

#include <cstring>

namespace zu {

namespace {

const char* const CURSOR_NAMES[] = {"box", "inbox", "underscore"};
const char* const VIDEO_NAMES[] = {"bios", "ram"};

using K = OptionKind;
using A = AfterSetting;
using L = UpperLimit;

// The order is the order the words are tried in, each "no" form right after
// its word. The long forms that work ("number", "showmode", "sections",
// "cursor", "vid") do so because they begin with the short word;
// "autoindent" begins with none and fails.
constexpr OptionEntry OPTION_ENTRIES[] = {
    {.name = "nu", .word = "nu", .kind = K::MARGIN, .after = A::REDRAW_WINDOW, .shownRow = 0, .shownPlace = 7},
    {.name = "esc2", .word = "esc2", .kind = K::CHARACTER, .chars = &esc2, .shownRow = 1, .shownPlace = 4},
    {.name = "wm", .word = "wm", .kind = K::NUMBER, .number = &wm, .low = 0, .high = 60,
     .shownRow = 1, .shownPlace = 0},
    {.name = "ws", .word = "ws", .kind = K::FLAG, .flag = &ws, .shownRow = 0, .shownPlace = 8},
    {.name = "backup", .word = "ba", .kind = K::FLAG, .flag = &backup, .shownRow = 0, .shownPlace = 2},
    {.name = "beep", .word = "be", .kind = K::FLAG, .flag = &beep, .shownRow = 0, .shownPlace = 3},
    {.name = "ic", .word = "ic", .kind = K::FLAG, .flag = &ic, .shownRow = 0, .shownPlace = 4},
    {.name = "showmode", .word = "sho", .kind = K::FLAG, .flag = &showmode, .shownRow = 0, .shownPlace = 5},
    {.name = "ai", .word = "ai", .kind = K::FLAG, .flag = &ai, .shownRow = 0, .shownPlace = 0},
    {.name = "aw", .word = "aw", .kind = K::FLAG, .flag = &aw, .shownRow = 0, .shownPlace = 1},
    {.name = "ts", .word = "ts", .kind = K::NUMBER, .number = &ts, .low = 1,
     .limit = L::HALF_SCREEN_WIDTH, .after = A::REDRAW_WINDOW, .shownRow = 1, .shownPlace = 2},
    {.name = "ctr", .word = "ctr", .kind = K::NUMBER, .number = &ctr, .low = 3,
     .limit = L::SCREEN_WIDTH_LESS_3, .shownRow = 1, .shownPlace = 3},
    {.name = "rmar", .word = "rmar", .kind = K::NUMBER, .number = &rmar, .low = 0, .high = 160,
     .shownRow = 1, .shownPlace = 1},
    {.name = "magic", .word = "ma", .kind = K::FLAG, .flag = &magic, .shownRow = 0, .shownPlace = 6},
    {.name = "sections", .word = "sec", .kind = K::TEXT, .chars = sections,
     .textSize = SECTIONS_SIZE, .shownRow = 1, .shownPlace = 6},
    // The screen words come last.
    {.name = "cursor", .word = "cu", .kind = K::LETTER, .chars = &cursorLetter, .letters = "biu",
     .letterNames = CURSOR_NAMES, .otherLetter = 'u', .after = A::SHAPE_CURSOR, .screen = true,
     .shownRow = 1, .shownPlace = 5},
    {.name = "colors", .word = "co", .kind = K::COLOURS, .after = A::REDRAW_WINDOW, .screen = true,
     .shownRow = 3, .shownPlace = 0},
    {.name = "lines", .word = "lines", .kind = K::SCREEN_LINES, .screen = true, .shownRow = 2, .shownPlace = 0},
    {.name = "vid", .word = "v", .kind = K::LETTER, .chars = &videoOutput, .letters = "br",
     .letterNames = VIDEO_NAMES, .screen = true, .shownRow = 2, .shownPlace = 1},
};

}  // namespace

const std::span<const OptionEntry> OPTION_TABLE{OPTION_ENTRIES};

namespace {

// The entry that holds a number option; a table without it does not build.
// Only number entries are compared: with the sanitizers on, the compiler
// will not compare an address with the null of the other entries while it
// builds the program.
constexpr const OptionEntry& entryHolding(const std::int16_t* number) {
    for (const OptionEntry& option : OPTION_ENTRIES)
        if (option.kind == K::NUMBER && option.number == number) return option;
    throw "the option table holds no entry for this number";
}

}  // namespace

constinit const OptionEntry& TAB_STOP_OPTION = entryHolding(&ts);
constinit const OptionEntry& CENTRE_COLUMN_OPTION = entryHolding(&ctr);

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
