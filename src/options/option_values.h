// The option values (their defaults are in options_state.h), and the one
// table of options that the "se" command and the option display walk.
// This layer sits just above the platform; what setting an option does to
// the screen is carried out by the "se" command, which reads here only
// which effect an option asks for.
#pragma once
#include <cstdint>
#include <span>

#include "options/options_state.h"

namespace zu {

inline bool& ai = optionsLayerState.ai;                  // autoindent
inline bool& aw = optionsLayerState.aw;                  // autowrite
inline bool& backup = optionsLayerState.backup;          // keep a ".BAK" copy on the first write
inline bool& beep = optionsLayerState.beep;              // audible bell, else the visual one
inline bool& ic = optionsLayerState.ic;                  // ignore case in searches
inline bool& showmode = optionsLayerState.showmode;      // "Input Mode" indicator
inline bool& magic = optionsLayerState.magic;            // pattern syntax
inline bool& ws = optionsLayerState.ws;                  // searches wrap around the ends
inline char& esc2 = optionsLayerState.esc2;              // a second key that acts as Escape
inline std::int16_t& wm = optionsLayerState.wm;          // wrap margin
inline std::int16_t& ts = optionsLayerState.ts;          // tab stops
inline std::int16_t& ctr = optionsLayerState.ctr;        // centre column
inline std::int16_t& rmar = optionsLayerState.rmar;      // right margin of the fill commands
inline char& cursorLetter = optionsLayerState.cursorLetter;  // 'b' box, 'i' inbox, 'u' underscore
inline char& videoOutput = optionsLayerState.videoOutput;    // 'r' video memory, 'b' BIOS

inline auto& sections = optionsLayerState.sections;
// The setup file read at start, shown with the options; "none" when there
// was none. A name longer than its room is shown cut.
inline auto& setupFileName = optionsLayerState.setupFileName;

// How an option is set and shown, and where its value lives.
enum class OptionKind : char {
    FLAG,          // on or off: the word sets it, the word with "no" in front clears it
    MARGIN,        // the line-number margin, switched like a flag; held by the console
    CHARACTER,     // the first character of the next word
    NUMBER,        // the leading digits of the next word, within a range
    TEXT,          // the next word, or several joined by a backslash at a word's end
    LETTER,        // the first letter of the next word, from a short list
    COLOURS,       // the colour words; held by the console
    SCREEN_LINES,  // the screen size; held by the console, which redraws on its own
};

// The top of a number's range: fixed, or taken from the screen width at
// the moment of setting (the width belongs to the console).
enum class UpperLimit : char { FIXED, HALF_SCREEN_WIDTH, SCREEN_WIDTH_LESS_3 };

// What the "se" command does once an option has been set; switching the
// margin to the state it is already in sets nothing and does nothing.
enum class AfterSetting : char {
    NOTHING,
    REDRAW_WINDOW,  // the window shows the option (tab width, margin, colours)
    SHAPE_CURSOR,   // the console takes the new cursor letter
};

struct OptionEntry {
    const char* name;  // as the display shows it; also a word that sets it
    const char* word;  // the shortest word that selects it
    OptionKind kind;
    bool* flag = nullptr;            // FLAG: the global
    char* chars = nullptr;           // CHARACTER and LETTER: the global; TEXT: its buffer
    std::int16_t* number = nullptr;  // NUMBER: the global
    int textSize = 0;                   // TEXT: the buffer size, terminator included
    std::int16_t low = 0;
    std::int16_t high = 0;  // with UpperLimit::FIXED
    UpperLimit limit = UpperLimit::FIXED;
    const char* letters = nullptr;             // LETTER: the letters accepted...
    const char* const* letterNames = nullptr;  // ...the name shown for each (any other shows the last)...
    char otherLetter = 0;                      // ...and what any other letter gives; 0 refuses it
    AfterSetting after = AfterSetting::NOTHING;
    bool screen = false;    // one of the screen words (setScreenOption)
    std::int8_t shownRow;    // the display row, 0 to 3 from the top
    std::int8_t shownPlace;  // its place in that row
};

// In the order the words are tried: the first option whose word (or, for
// FLAG and MARGIN, "no" and the word) a typed word begins with wins.
extern const std::span<const OptionEntry> OPTION_TABLE;

// The entries of ts and ctr, whose ranges follow the screen width
// (console/width_limits.h).
extern const OptionEntry& TAB_STOP_OPTION;
extern const OptionEntry& CENTRE_COLUMN_OPTION;

// The option a typed word selects, or null; *cleared tells whether the
// word was the "no" form. screenOnly restricts the search to the screen words.
const OptionEntry* findOption(const char* word, bool* cleared, bool screenOnly = false);

}  // namespace zu
