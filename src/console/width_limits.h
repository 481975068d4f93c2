// The tab stop and the centre column as the editor works with them. The
// ranges that "se" accepts for ts (1 to half the screen width) and ctr (3
// to the width less 3) follow the screen width, and the width follows the
// terminal. A value set on a wider screen is kept when the terminal
// narrows: the option display still shows it, and a wider screen again
// uses it whole. Until then it is used within what this screen allows, so
// a tab stop is never wider than the screen's half and a centred line
// never starts past its right edge. Every use of ts and ctr goes through
// these; only "se" and the option display read the stored values.
#pragma once
#include <cstdint>

#include "options/option_values.h"

namespace zu {

// The highest value the option accepts on the present screen.
std::int16_t optionUpperLimit(const OptionEntry& option);

// ts, at most half the present screen width.
std::int16_t tabStopInUse();
// ctr, at most the present screen width less 3.
std::int16_t centreColumnInUse();

}  // namespace zu
