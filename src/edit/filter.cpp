#include "edit/filter.h"

namespace zu {

// Arrives with the filter.
int filterLines(const char*, std::int16_t) { return -1; }

}  // namespace zu
