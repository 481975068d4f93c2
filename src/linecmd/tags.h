// Tags: the jump to the definition of a name through the tags file.
#pragma once

#include "base/outcome.h"
#include "linecmd/linecmd_state.h"

namespace zu {

// The name of the tags file ("tags" once start-up has set it).
inline char*& tagsFileName = linecmdLayerState.tagsFileName;

// A tags line is read whole: the reader's buffer, the width limit keeping
// every line well inside it.
constexpr int TAG_LINE_SIZE = 560;

// Finds the first line of the tags file that begins with name and takes
// its file name and search command (each TAG_LINE_SIZE bytes) from it.
// Failed with the message shown.
[[nodiscard]] Outcome lookupTag(const char* name, char* fileName, char* searchField);

// The search command of a tags line, written for the editor's own search
// (magic on): the pattern of a "/pat/" or "?pat?" field taken as the
// literal text of a line, a leading "^" and a trailing "$" kept as anchors,
// the escapes of the tags format ("\/", "\?", "\\") undone, and anything
// after the closing delimiter that belongs to the tags format (the
// extension fields after ";\"") dropped. A text too long for the search
// is shortened from the end, the "$" going first, so it still finds the
// line by its beginning. out holds TAG_LINE_SIZE bytes; its first
// character is the direction. Failed when the field is no search command.
[[nodiscard]] Outcome tagSearchText(const char* searchField, char* out);

// The line commands "ta", "tag" and "tag!" (the word as typed, which says
// whether changes are discarded) with the name to look up.
Outcome tagCommand(const char* word, const char* tagName);

}  // namespace zu
