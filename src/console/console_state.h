// Where the console layer's state lives: the screen's geometry, the
// painting switch, where the text cursor stands, the colour records, the
// attribute and place of console output, the scenes a wait shows and the
// buffer of joined message pieces. A fresh editor starts from
// consoleLayerState = {}: the geometry of an 80 by 25 screen until
// consoleStart takes the terminal's, normal painting, no colour records.
#pragma once
#include <cstdint>

namespace zu {

struct ColourSetting;
struct ScreenInfo;
struct Scene;

// The painting switch (console/console.h).
enum class ScreenState : char { normal, suppressed, setup };

// Room for a message joined from pieces (joinPieces, console/message_line.h).
constexpr int JOIN_BUFFER_SIZE = 260;

struct ConsoleLayerState {
    std::int16_t screenWidth = 80;
    std::int16_t screenLines = 25;
    std::int16_t bottomRow = 24;
    std::int16_t lastTextRow = 23;
    std::int16_t numberMargin = 0;
    std::int16_t scrollAmount = 12;       // half the screen
    std::int16_t scrollAmountSaved = 12;
    ScreenState screenState = ScreenState::normal;
    std::int16_t cursorRow = 0;
    std::int16_t cursorScreenCol = 0;
    ColourSetting* currentColours = nullptr;
    ColourSetting* startColours = nullptr;
    ScreenInfo* startScreenInfo = nullptr;
    bool charactersDrawn = false;

    // Private to console.cpp.
    struct ConsolePart {
        // The attribute of everything the console writes or clears: light
        // grey on black until the colours are taken.
        std::uint8_t textAttribute = 0x07;
        // The last position given to conGoto while output was on;
        // conClearToEndOfScreen works from here, not from the real cursor.
        std::int16_t gotoCol = 0;
        std::int16_t gotoRow = 0;
        // conPutStringInRow has written the last cell of the row: what
        // follows before the cursor moves is cut.
        bool rowEndWritten = false;
        // Set when the lines option asked the terminal for another size, so
        // that the exit asks for the size the user had.
        bool rowsAsked = false;
    } console;

    // Private to screen_scene.cpp: the scenes shown, innermost first.
    struct ScreenScenePart {
        Scene* topScene = nullptr;
        // The scene whose painter runs now, so that it can paint the one below.
        Scene* paintingScene = nullptr;
        long sizeChanges = 0;
    } screenScene;

    // Private to message_line.cpp: where joinPieces joins when the caller
    // gives no buffer of its own.
    struct MessageLinePart {
        char joinBuffer[JOIN_BUFFER_SIZE] = {};
    } messageLine;
};

extern ConsoleLayerState consoleLayerState;

}  // namespace zu
