// The matcher's memory of failures. Whether the rest of a program matches
// from a given node at a given text position depends on nothing else (group
// slots are only written once the whole match has succeeded), so a failure
// seen once holds for the whole execRegex call. Remembering failures at the
// matcher's choice points turns the exponential backtracking of patterns
// such as (a+)+b into polynomial work. The memo is switched on only for
// calls that have already taken many steps, so ordinary searches pay
// nothing for it.
#pragma once
#include <cstdint>

#include "regex/regex_state.h"

namespace zu {

inline bool& memoActive = regexLayerState.memo.active;

// Starts an empty memo for a program and the text being matched.
// Stays off when the text is too long for the memo's table.
void memoStart(const std::uint8_t* program, const char* text);
void memoStop();
bool memoKnownToFail(const std::uint8_t* node, const char* position);
void memoRecordFailure(const std::uint8_t* node, const char* position);

}  // namespace zu
