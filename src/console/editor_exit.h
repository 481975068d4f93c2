// The one exit of the editor: on a quit, at the end of the keys and on a
// fatal error. It lives with the console, so that the lower layers that end
// the program fatally (the memory guard, the line-list check, the message
// line's abortWithMessage) need not reach the shell.
#pragma once

namespace zu {

// With a message (a fatal error) the user's unsaved text is rescued first
// (the platform's rescue action, which start-up installs); then the console
// is restored, the message written, and the program ends with code 0.
[[noreturn]] void exitEditor(const char* message);

}  // namespace zu
