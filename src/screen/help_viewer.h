// The help viewer: the help file on the whole screen, paged with the cursor
// keys and searched by section letters.
#pragma once
#include <cstdint>

#include "base/outcome.h"

namespace zu {

inline constexpr const char* HELP_FILE_NAME = "ZUHELP.TXT";

// Done when left with Esc; failed when the help file cannot be found. The file is
// looked up in the current directory, along PATH, and then where the
// program is installed.
Outcome helpViewer();

// The pages, on the help file while helpViewer has it open (without it
// they do nothing); the result is the new number of the help line shown
// on the last text row, 1-based.
// The screenful that ends back lines before line end.
std::int16_t showHelpPage(std::int16_t back, std::int16_t end);
// Up to n further lines scrolled in at the bottom.
std::int16_t helpScrollDown(std::int16_t n);
// The page that begins with the section's line ("SECTION " and the
// letter); the first page, with the bell, when there is none.
std::int16_t findHelpSection(char letter);

}  // namespace zu
