#include "edit/fill.h"

namespace zu {

// Arrives with filling and centring; until then a fill fails without a
// message and no line is centred.
int fillLines(std::int16_t, std::int16_t, int, const char*) { return -3; }
int centreLine(char**) { return -1; }

}  // namespace zu
