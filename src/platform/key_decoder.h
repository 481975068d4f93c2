// Terminal escape sequences of the PC's extended keys, turned into the scan
// codes the PC keyboard gave them.
#pragma once
#include <cstddef>

namespace zu {

enum class KeyDecode { notSequence, incomplete, extendedKey, ignoredSequence };

struct DecodedKey {
    KeyDecode kind;
    std::size_t length;       // bytes of the sequence (for extendedKey / ignoredSequence)
    unsigned char scanCode;   // for extendedKey
};

// Looks at bytes that begin with Escape (27). notSequence: the Escape is a
// key of its own; incomplete: more bytes could still make a sequence;
// extendedKey: a known key; ignoredSequence: a complete sequence of a key the
// PC keyboard did not have, to be dropped whole.
DecodedKey decodeKeySequence(const unsigned char* bytes, std::size_t count);

}  // namespace zu
