// The pattern delete: the lines of a range that match a pattern, for the
// line command d under the g prefix.
#pragma once
#include <cstdint>

#include "base/outcome.h"

namespace zu {

// Lines firstLine to lastLine that match pattern are deleted. The callers
// do not use the result.
Outcome deleteMatchingLines(std::int16_t firstLine, std::int16_t lastLine, const char* pattern);

}  // namespace zu
