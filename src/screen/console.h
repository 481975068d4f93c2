// The console layer: the only code that draws on the PC text screen (our
// screen grid). Screen geometry, attributes and colours, the cursor shape,
// the bell, the painting switch and the two scroll primitives.
#pragma once
#include <cstdint>

namespace zu {

extern std::int16_t screenWidth;
extern std::int16_t screenLines;
extern std::int16_t bottomRow;
extern std::int16_t lastTextRow;
extern std::int16_t numberMargin;
extern std::int16_t scrollAmount;
extern std::int16_t scrollAmountSaved;

constexpr std::int16_t SCREEN_NORMAL = 0;
constexpr std::int16_t SCREEN_SUPPRESSED = 1;
constexpr std::int16_t SCREEN_SETUP = -1;
extern std::int16_t screenState;

// Attribute codes of messages and of conSetAttribute.
constexpr char MSG_NORMAL = 0x01;
constexpr char MSG_HIGHLIGHT = 0x02;
constexpr char MSG_BLINK = 0x05;
constexpr char MSG_HIGHLIGHT_BLINK = 0x06;

struct ColourSetting {
    std::int16_t bright;      // 1 bright foreground, else 0
    std::int16_t foreground;  // 30..37
    std::int16_t background;  // 40..47
};
extern const char* const COLOUR_NAMES[8];
extern const std::uint8_t ANSI_TO_PC_COLOUR[8];
extern ColourSetting* currentColours;
extern ColourSetting* startColours;

std::uint8_t colourAttribute(const ColourSetting& colours);
ColourSetting colourFromAttribute(std::uint8_t attribute);

// The console state read at start (window, attribute, mode, size, cursor).
struct ScreenInfo {
    std::uint8_t attribute;
    std::int16_t rows;
    std::int16_t cols;
    std::int16_t cursorCol;
    std::int16_t cursorRow;
};
extern ScreenInfo* startScreenInfo;

// Resets geometry and console globals to their start values.
void resetConsole();
ScreenInfo readScreenInfo();

void conGoto(std::int16_t col, std::int16_t row);
void conClearToEol();
void conClearScreen();
void conClearToEndOfScreen();
void conPutChar(char c);
void conPutString(const char* s);
void conNewline();
std::uint8_t conReadAttribute();
void conSetAttribute(char code);
void conScrollDown(std::int16_t topRow);
void conScrollUp(std::int16_t topRow);
void conSetCursorShape(char letter);
void conDelay(int ms);
void ringBell();
// Changes the screen to 25, 43 or 50 rows; -1 (with its message) otherwise.
int setScreenLines(std::int16_t lines);

void consoleStart();
void consoleEnd();

}  // namespace zu
