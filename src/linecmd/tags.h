// Tags: the jump to the definition of a name through the tags file.
#pragma once

namespace zu {

// The line commands "ta", "tag" and "tag!" (the word as typed, which says
// whether changes are discarded) with the name to look up. 0 or -1.
int tagCommand(const char* word, const char* tagName);

}  // namespace zu
