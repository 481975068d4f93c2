// DOS find-first / find-next over a pattern with * and ?: plain files only,
// sorted by name, the directory part of the pattern kept in front of each
// name found.
#pragma once
#include "base/outcome.h"

namespace zu {

// Starts a search: done with the first match in out (cut to size), failed
// when nothing matches. A pattern's matches are plain files; a name without
// wildcards matches whatever it names but a directory. There is one search
// in progress at a time.
Outcome findFirstFile(const char* pattern, char* out, int size);
// The next match of the search in progress; failed when there is none.
Outcome findNextFile(char* out, int size);
// True when name matches pattern: '*' any run of characters (none
// included), '?' any one character, everything else itself (case counts).
bool wildcardMatch(const char* pattern, const char* name);
// Lower-cases name in place when the lower-case name opens the same file;
// on a case-sensitive file system the name keeps the case it has on disk.
void lowerCaseIfSameFile(char* name);

}  // namespace zu
