// The pattern delete: the lines of a range that match a pattern, for the
// line command d under the g prefix.
#pragma once
#include <cstdint>

namespace zu {

// Lines firstLine to lastLine that match pattern are deleted. 0 or -1; the
// callers do not use the result.
int deleteMatchingLines(std::int16_t firstLine, std::int16_t lastLine, const char* pattern);

}  // namespace zu
