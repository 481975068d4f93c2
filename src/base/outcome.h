// The answer of an operation that either does its work or does not: a
// motion that cannot be made, an edit that has nothing to act on, a line
// command that is refused. What a failure means is left to the caller,
// which rings the bell, abandons its own command or tries another way.
// Results that carry more than that have enums of their own.
#pragma once

namespace zu {

enum class Outcome : char { done, failed };

// Done when ok.
constexpr Outcome outcomeOf(bool ok) { return ok ? Outcome::done : Outcome::failed; }

}  // namespace zu
