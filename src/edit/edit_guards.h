// A flag or counter that an edit sets for its own steps and must give back
// on every way out, a command abandoned by Ctrl-C included.
#pragma once

namespace zu {

template <typename T>
struct ValueGuard {
    T& target;
    T saved;
    ValueGuard(T& value, T during) : target(value), saved(value) { value = during; }
    ~ValueGuard() { target = saved; }
    ValueGuard(const ValueGuard&) = delete;
    ValueGuard& operator=(const ValueGuard&) = delete;
};

}  // namespace zu
