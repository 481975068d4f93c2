// Compiling sets and literal runs by characters. A character that a
// literal cannot stand for becomes a set of one member, which the matcher
// takes as one whole character; so does a character of several bytes that
// a repetition follows, which then repeats as one simple repetition rather
// than as a loop of alternatives.
#include "regex/character_atoms.h"

#include <cstring>

#include "regex/engine_services.h"
#include "regex/pattern_characters.h"

namespace zu {

namespace {

void emitValue(CompileState& state, char32_t value) {
    for (int shift = 8 * (SET_VALUE_BYTES - 1); shift >= 0; shift -= 8)
        emitByte(state, static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

void emitRange(CompileState& state, char32_t first, char32_t last) {
    emitValue(state, first);
    emitValue(state, last);
}

TextCharacter takeCharacter(CompileState& state) {
    TextCharacter c = characterAt(state.parse);
    state.parse += c.length;
    return c;
}

bool isStray(TextCharacter c) { return c.code >= STRAY_BYTE_BASE; }

// A letter outside ASCII with another case: the callers fold ASCII letters
// in pattern and text alike, these are left to the matcher.
bool foldsCase(const CompileState& state, char32_t code) {
    if (!state.reading.foldCase || code < 0x80 || code >= STRAY_BYTE_BASE) return false;
    return patternServices().toLower(code) != code || patternServices().toUpper(code) != code;
}

// Whether the matcher must try the other case of what it reads against a
// set member or range: a range is not looked into, one that reaches past
// ASCII may hold letters.
bool memberFoldsCase(const CompileState& state, char32_t first, char32_t last) {
    if (first == last) return foldsCase(state, first);
    return state.reading.foldCase && last >= 0x80 && first < STRAY_BYTE_BASE;
}

// A character that a literal cannot stand for: a byte of the pattern that
// starts no character would match that byte inside a character of the
// text, and a letter whose case folds must match its other case too.
bool needsSet(const CompileState& state, TextCharacter c) { return isStray(c) || foldsCase(state, c.code); }

int parseOneCharacterSet(CompileState& state, int& flags) {
    TextCharacter c = takeCharacter(state);
    int node = emitNode(state, NODE_IN_CHARACTERS);
    emitByte(state, foldsCase(state, c.code) ? 1 : 0);
    emitRange(state, c.code, c.code);
    emitValue(state, CHARACTER_SET_END);
    flags = MATCHES_CHAR | SINGLE_CHAR | WHOLE_CHARACTER;
    return node;
}

}  // namespace

int parseCharacterSet(CompileState& state) {
    int node;
    if (*state.parse == '^') {
        node = emitNode(state, NODE_NOT_IN_CHARACTERS);
        ++state.parse;
    } else {
        node = emitNode(state, NODE_IN_CHARACTERS);
    }
    // Whether the set folds case is known only once its members are read.
    int foldByte = state.size;
    emitByte(state, 0);
    bool folds = false;
    auto add = [&](char32_t first, char32_t last) {
        emitRange(state, first, last);
        folds = folds || memberFoldsCase(state, first, last);
    };

    char32_t previous = 0;
    if (*state.parse == ']' || *state.parse == '-') {
        previous = takeCharacter(state).code;
        add(previous, previous);
    }
    while (*state.parse != '\0' && *state.parse != ']') {
        if (*state.parse != '-') {
            previous = takeCharacter(state).code;
            add(previous, previous);
            continue;
        }
        ++state.parse;
        if (*state.parse == ']' || *state.parse == '\0') {
            add('-', '-');
            continue;
        }
        // As with bytes, the range runs on from the member before the "-",
        // so a-c-e is a to e.
        char32_t last = takeCharacter(state).code;
        if (previous > last) reportPatternError("invalid [] range");
        add(previous, last);
        previous = last;
    }
    emitValue(state, CHARACTER_SET_END);
    if (*state.parse != ']') reportPatternError("unmatched []");
    ++state.parse;
    if (state.code && folds) state.code[foldByte] = 1;
    return node;
}

int parseCharacterRun(CompileState& state, int& flags) {
    const char* run = state.parse;
    TextCharacter first = characterAt(run);
    if (needsSet(state, first) || (first.length > 1 && isRepeat(run[first.length])))
        return parseOneCharacterSet(state, flags);

    // Whole characters up to a special one or one that needs a set. A
    // repetition after the run applies to its last character alone, which
    // is left for the next atom.
    const char* end = run + first.length;
    const char* last = run;
    while (*end != '\0' && !std::strchr(PATTERN_SPECIALS, *end)) {
        TextCharacter c = characterAt(end);
        if (needsSet(state, c)) break;
        last = end;
        end += c.length;
    }
    if (last != run && isRepeat(*end)) end = last;

    int node = emitNode(state, NODE_LITERAL);
    for (const char* p = run; p < end; ++p) emitByte(state, static_cast<std::uint8_t>(*p));
    emitByte(state, '\0');
    state.parse = end;
    // Only an ASCII character is one byte here.
    flags = MATCHES_CHAR | (end - run == 1 ? SINGLE_CHAR : 0);
    return node;
}

}  // namespace zu
