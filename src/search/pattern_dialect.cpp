// Translating the editor's dialect into engine syntax. With magic on the
// editor swaps the meaning of "+", "?", "(" and ")" with their backslashed
// forms, so that these four are ordinary characters unless asked for;
// with magic off nothing but "^" and "$" is special.
#include "search/pattern_dialect.h"

#include <cstring>

#include "console/console.h"
#include "console/message_line.h"
#include "options/option_values.h"
#include "platform/break_signal.h"
#include "platform/character_set.h"
#include "regex/engine_services.h"
#include "screen/window.h"
#include "text/memory_guard.h"
#include "text/text_view.h"

namespace zu {

namespace {

// Appends while it fits, and remembers when it did not.
struct PatternOut {
    char* text;
    int length = 0;
    bool overflow = false;

    void put(char c) {
        if (length >= PATTERN_TEXT_SIZE - 1) {
            overflow = true;
            return;
        }
        text[length++] = c;
    }
};

bool isMagicEscaped(char c) { return c != '\0' && std::strchr(MAGIC_ESCAPED, c); }

void translateNoMagic(const char* pattern, PatternOut& out, bool literalAnchors) {
    for (const char* p = pattern; *p; ++p) {
        bool special = std::strchr(NOMAGIC_ESCAPED, *p) || (literalAnchors && (*p == '^' || *p == '$'));
        if (special) out.put('\\');
        out.put(*p);
    }
}

// A bracket expression goes over as it stands, the engine reading it the
// same way: a "]" right after "[" or "[^" is a member, the next "]" ends
// it. Returns the position after it.
const char* copyBrackets(const char* p, PatternOut& out) {
    out.put(*p++);
    if (*p == '^') out.put(*p++);
    if (*p == ']') out.put(*p++);
    while (*p && *p != ']') out.put(*p++);
    if (*p == ']') out.put(*p++);
    return p;
}

void translateMagic(const char* pattern, PatternOut& out) {
    const char* p = pattern;
    while (*p) {
        char c = *p;
        if (c == '[') {
            p = copyBrackets(p, out);
        } else if (c == '\\') {
            char next = p[1];
            if (next == '\0') {
                ++p;  // a backslash at the very end means nothing
            } else if (isMagicEscaped(next)) {
                out.put(next);  // \( \) \+ \? are the engine's operators
                p += 2;
            } else {
                // The backslash stays and the next character is looked at
                // on its own, so "\\+" leaves "\+", a literal plus. An
                // escaped "[" is a literal bracket, though, and must not
                // open a set.
                out.put('\\');
                ++p;
                if (next == '[') out.put(*p++);
            }
        } else if (isMagicEscaped(c)) {
            out.put('\\');
            out.put(c);
            ++p;
        } else {
            out.put(c);
            ++p;
        }
    }
}

PatternProgram* compileTranslated(const char* pattern, PatternReading reading, bool literalAnchors) {
    if (!pattern) reportPatternError("NULL argument");
    char text[PATTERN_TEXT_SIZE];
    if (translatePattern(pattern, text, literalAnchors) < 0) reportPatternError("regexp too big");
    return compileRegex(text, reading);
}

}  // namespace

int translatePattern(const char* pattern, char* out, bool literalAnchors) {
    PatternOut result{out};
    if (magic && !literalAnchors)
        translateMagic(pattern, result);
    else
        translateNoMagic(pattern, result, literalAnchors);
    out[result.length] = '\0';
    return result.overflow ? -1 : result.length;
}

PatternReading currentPatternReading() { return {byCharacters(), byCharacters() && ic}; }

PatternProgram* compilePattern(const char* pattern) {
    return compileTranslated(pattern, currentPatternReading(), false);
}

// The character find takes its characters as they stand, ic or not.
PatternProgram* compileLiteralPattern(const char* pattern) {
    return compileTranslated(pattern, {byCharacters(), false}, true);
}

void showPatternError(PatternError& error) {
    if (error.shown) return;
    error.shown = true;
    // The engine's messages are plain words; the frame highlights them and
    // switches the highlight off again.
    char framed[MESSAGE_BUFFER_SIZE];
    std::size_t length = std::strlen(error.message);
    if (length > sizeof framed - 3) length = sizeof framed - 3;
    framed[0] = MSG_HIGHLIGHT;
    std::memcpy(framed + 1, error.message, length);
    framed[length + 1] = MSG_NORMAL;
    framed[length + 2] = '\0';
    showMessage(framed);
    // Both stay silent while the screen is suppressed.
    returnToTextCursor();
}

int extractDelimited(const char* text, char* field, int fieldSize) {
    int stored = 0;
    if (text[0] == '\0') {
        if (fieldSize > 0) field[0] = '\0';
        return 0;
    }
    const char delimiter = text[0];
    int i = 1;
    for (; text[i] != '\0'; ++i) {
        bool escaped = text[i - 1] == '\\' && !(i >= 2 && text[i - 2] == '\\');
        if (text[i] == delimiter && !escaped) break;
        if (stored < fieldSize - 1) field[stored++] = text[i];
    }
    if (fieldSize > 0) field[stored] = '\0';
    return i;
}

namespace {

// A program that does not fit is the engine's own "out of space", not a
// message of the memory guard.
void* heapForPatterns(std::size_t bytes) { return guardedAlloc(bytes, " "); }

}  // namespace

void usePatternServices() {
    setPatternServices({heapForPatterns, guardedFree, pollBreak, characterToLower, characterToUpper});
}

}  // namespace zu
