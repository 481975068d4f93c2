// The codes of the keys the editor reads by name, as readKey gives them.
#pragma once

namespace zu {

constexpr int KEY_CTRL_D = 4;
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_RETURN = 13;
constexpr int KEY_CTRL_V = 22;
constexpr int KEY_CTRL_W = 23;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_DELETE = 127;

}  // namespace zu
