// Colours: the ANSI colour codes the user names in "se co=..." and the PC
// attribute bytes the screen holds, converted both ways.
#include "console/console.h"

namespace zu {

const char* const COLOUR_NAMES[8] = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};

// ANSI numbers colours red, green, blue as bits 0, 1, 2; the PC numbers them
// blue, green, red. The table is its own inverse.
const std::uint8_t ANSI_TO_PC_COLOUR[8] = {0, 4, 2, 6, 1, 5, 3, 7};

namespace {

// Exchanges bits 0 and 2 of a 3-bit colour number: PC to ANSI order.
std::int16_t pcToAnsiColour(unsigned colour) {
    return static_cast<std::int16_t>((colour & 2u) | ((colour & 1u) << 2) | ((colour >> 2) & 1u));
}

}  // namespace

std::uint8_t colourAttribute(const ColourSetting& colours) {
    // The index is masked so that a damaged record cannot read past the table.
    unsigned foreground = ANSI_TO_PC_COLOUR[(colours.foreground - 30) & 7];
    unsigned background = ANSI_TO_PC_COLOUR[(colours.background - 40) & 7];
    unsigned bright = colours.bright ? 8u : 0u;
    return static_cast<std::uint8_t>((foreground + bright + 16u * background) & 0xFFu);
}

ColourSetting colourFromAttribute(std::uint8_t attribute) {
    ColourSetting colours;
    colours.bright = ((attribute >> 3) & 1u) != 0;
    colours.foreground = static_cast<std::int16_t>(30 + pcToAnsiColour(attribute & 7u));
    colours.background = static_cast<std::int16_t>(40 + pcToAnsiColour((attribute >> 4) & 7u));
    return colours;
}

}  // namespace zu
