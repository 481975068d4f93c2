// Options and screen states that an operation changes for its own
// duration and must give back on every way out, an abandoned command
// included.
#pragma once
#include <cstdint>

namespace zu {

// Sets a flag option (magic, ws, ...) and restores it at the end of scope.
struct OptionGuard {
    char& option;
    char saved;
    OptionGuard(char& target, char value) : option(target), saved(target) { target = value; }
    ~OptionGuard() { option = saved; }
    OptionGuard(const OptionGuard&) = delete;
    OptionGuard& operator=(const OptionGuard&) = delete;
};

// The same for screenState.
struct ScreenStateGuard {
    std::int16_t& state;
    std::int16_t saved;
    ScreenStateGuard(std::int16_t& target, std::int16_t value) : state(target), saved(target) { target = value; }
    ~ScreenStateGuard() { state = saved; }
    ScreenStateGuard(const ScreenStateGuard&) = delete;
    ScreenStateGuard& operator=(const ScreenStateGuard&) = delete;
};

}  // namespace zu
