// The editor's pattern dialect: what the user types after "/", "?", "s",
// "g" and in a pattern address, turned into the engine's own syntax
// according to option magic, and compiled.
#pragma once
#include <cstdint>

#include "regex/pattern_program.h"

namespace zu {

// The translated pattern must fit this buffer (127 characters and a NUL).
constexpr int PATTERN_TEXT_SIZE = 128;
// With magic off, these get a backslash and stand for themselves.
inline constexpr const char* NOMAGIC_ESCAPED = "+.*()[]?|\\";
// With magic on, these four swap meaning with their backslashed forms.
inline constexpr const char* MAGIC_ESCAPED = "+?()";

// The engine text for pattern under the current magic option, written
// into out (PATTERN_TEXT_SIZE bytes). With literalAnchors, "^" and "$" are
// escaped too (the character find wants every character as itself).
// Returns the length, or -1 when the translation does not fit.
int translatePattern(const char* pattern, char* out, bool literalAnchors = false);

// How a pattern compiled now reads its text: by characters when the buffer
// is shown by characters, and then with option ic also folding the case of
// letters outside ASCII (the callers fold ASCII in pattern and text).
PatternReading currentPatternReading();

// Translates and compiles for the current reading; the caller frees the
// program with freeRegex. Under ic the caller has lower-cased the pattern
// and matches it against lower-cased text, as text_helpers.h folds them. A
// translation that does not fit is refused with "regexp too big"; every
// error abandons the command through reportPatternError.
PatternProgram* compilePattern(const char* pattern);

// The same with "^" and "$" taken as themselves (for f, F, t and T).
PatternProgram* compileLiteralPattern(const char* pattern);

// Whether a match of pattern counts only at column 0: the "^" rule that
// every search, the substitute and the pattern delete apply.
inline bool anchoredAtLineStart(const char* pattern) { return pattern[0] == '^'; }

// text begins with the delimiter. Copies the characters up to the next
// delimiter that is not escaped, or to the end, into field (fieldSize
// bytes; a longer field is cut, never overrun) and returns the index of
// the closing delimiter, or of the terminating NUL when there is none. A
// delimiter is escaped by a backslash before it, unless that backslash
// follows another; backslashes are copied as they stand. An empty text
// gives an empty field and 0.
int extractDelimited(const char* text, char* field, int fieldSize);

// Hands the engine the editor's heap (a compiled program counts against
// the budget, and a full heap fails the compile with "out of space"), its
// Ctrl-Break, polled during long matches, and the character tables' case
// of letters.
void usePatternServices();

// Shows an error of the engine where a command is abandoned (unless it has
// been shown already): highlighted on the message line, unless the screen
// is suppressed, and the console cursor back on the text either way.
void showPatternError(PatternError& error);

// Frees a compiled program when the scope ends, an abandoned command
// included.
struct CompiledPattern {
    PatternProgram* program = nullptr;
    CompiledPattern() = default;
    explicit CompiledPattern(PatternProgram* compiled) : program(compiled) {}
    ~CompiledPattern() { freeRegex(program); }
    CompiledPattern(const CompiledPattern&) = delete;
    CompiledPattern& operator=(const CompiledPattern&) = delete;
};

}  // namespace zu
