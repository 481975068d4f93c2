#include "console/width_limits.h"

#include "console/console.h"
#include "options/option_values.h"

namespace zu {

namespace {

// Only the top of the range moves with the screen, so only the top is
// applied: "se" has held the value to the low end already. A value below
// it can only have been stored directly, and its users keep their own
// guards for that (a tab stop below 1 is walked as 1 by the painting).
std::int16_t inUse(const OptionEntry& option) {
    const std::int16_t high = optionUpperLimit(option);
    return *option.number > high ? high : *option.number;
}

}  // namespace

std::int16_t optionUpperLimit(const OptionEntry& option) {
    switch (option.limit) {
        case UpperLimit::HALF_SCREEN_WIDTH: return static_cast<std::int16_t>(screenWidth / 2);
        case UpperLimit::SCREEN_WIDTH_LESS_3: return static_cast<std::int16_t>(screenWidth - 3);
        case UpperLimit::FIXED: break;
    }
    return option.high;
}

// The option table says which limit each option has, so that what "se"
// accepts and what is used here are read from the same entry.
std::int16_t tabStopInUse() { return inUse(TAB_STOP_OPTION); }

std::int16_t centreColumnInUse() { return inUse(CENTRE_COLUMN_OPTION); }

}  // namespace zu
