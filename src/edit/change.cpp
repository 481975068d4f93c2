#include "edit/change.h"

namespace zu {

// Arrives with the change operator.
int changeText(std::int16_t, const char*) { return -1; }

}  // namespace zu
