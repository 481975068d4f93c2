// Column and row sums are worked out in int and stored in the 16-bit
// globals; a sum beyond their range is held at its end instead of wrapping.
#pragma once
#include <cstdint>

namespace zu {

inline std::int16_t saturateInt16(int value) {
    if (value > INT16_MAX) return INT16_MAX;
    if (value < INT16_MIN) return INT16_MIN;
    return static_cast<std::int16_t>(value);
}

}  // namespace zu
