// The options of the editor: plain globals with their defaults, the "se"
// command that sets and shows them, and the setup sources read at start.
#pragma once
#include <cstdint>
#include <cstdio>

namespace zu {

extern char ai;         // autoindent
extern char aw;         // autowrite
extern char backup;     // keep a ".BAK" copy on the first write
extern char beep;       // audible bell, else the visual one
extern char ic;         // ignore case in searches
extern char showmode;   // "Input Mode" indicator
extern char magic;      // pattern syntax
extern char ws;         // searches wrap around the ends
extern char esc2;       // a second key that acts as Escape
extern std::int16_t wm;    // wrap margin
extern std::int16_t ts;    // tab stops
extern std::int16_t ctr;   // centre column
extern std::int16_t rmar;  // right margin of the fill commands
extern char cursorLetter;  // 'b' box, 'i' inbox, 'u' underscore
extern char videoOutput;   // 'r' video memory, 'b' BIOS

constexpr int SECTIONS_SIZE = 40;
extern char sections[SECTIONS_SIZE];
constexpr int SETUP_LINE_SIZE = 128;
// Room for a deep directory; a longer name is shown cut.
constexpr int SETUP_FILE_NAME_SIZE = 1024;
extern char setupFileName[SETUP_FILE_NAME_SIZE];

// Every option back to its default.
void resetOptions();

// word is the first word after "se"; the words after it are taken from the
// line command (command_words.h).
int setOptions(const char* word);
void showAllOptions();
int setScreenOption(const char* word);
int runSetupLine(const char* line);
// Opens name from the current directory or along PATH, taking only a file
// that accept (when given) approves.
std::FILE* findSetupFile(const char* name, char* fullName, bool (*accept)(const char* path) = nullptr);

}  // namespace zu
