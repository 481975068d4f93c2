// The help viewer: the help file on the whole screen, paged with the cursor
// keys and searched by section letters.
#pragma once

namespace zu {

// 0 when left with Esc; -1 when the help file cannot be found.
int helpViewer();

}  // namespace zu
