// The recovery point's exception: thrown to abandon whatever command is
// running (by the break handling, and as PatternError by the pattern
// engine) and caught where start-up saved the recovery point, which enters
// the command loop afresh. Code that must finish its own work on the way
// out catches it and throws it on.
#pragma once

namespace zu {

struct CommandAbandoned {};

}  // namespace zu
