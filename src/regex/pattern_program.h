// The pattern engine: a compiled regular expression (PatternProgram) with
// its match slots, search hints and byte-coded node program; the compiler
// that builds it, the backtracking matcher that runs it, the expansion of
// replacement templates against its last match, and the error report that
// all three share. The engine knows only its own syntax; the editor's
// pattern dialect is translated into it by the search code. A program reads
// its text byte by byte, or by UTF-8 characters when it is compiled for a
// buffer shown by characters.
#pragma once
#include <cstdint>

#include "base/command_abandoned.h"

namespace zu {

// The characters with a meaning of their own in a pattern; everything else
// stands for itself.
inline constexpr const char* PATTERN_SPECIALS = "^$.[()|?+*\\";

// The first program byte; a program that does not begin with it has been
// damaged or was never compiled.
constexpr std::uint8_t PROGRAM_MAGIC = 0x9C;
// Next offsets are 16-bit; a program must stay below this many bytes
// (magic byte included) so every offset fits.
constexpr int MAX_PROGRAM_SIZE = 32767;
// Slot 0 is the whole match, 1 to 9 the groups.
constexpr int MATCH_SLOTS = 10;

// Node codes. Every node is: code byte, next offset (2 bytes, high byte
// first, distance from the node's first byte; 0 = no next node), operand.
constexpr std::uint8_t NODE_END = 0;
constexpr std::uint8_t NODE_LINE_START = 1;
constexpr std::uint8_t NODE_LINE_END = 2;
constexpr std::uint8_t NODE_ANY = 3;
constexpr std::uint8_t NODE_IN_SET = 4;      // operand: member bytes, NUL-terminated
constexpr std::uint8_t NODE_NOT_IN_SET = 5;  // operand: member bytes, NUL-terminated
constexpr std::uint8_t NODE_ALTERNATIVE = 6; // its chain begins right after it
constexpr std::uint8_t NODE_LOOP_BACK = 7;   // next offset counts backwards
constexpr std::uint8_t NODE_LITERAL = 8;     // operand: the characters, NUL-terminated
constexpr std::uint8_t NODE_EMPTY = 9;
constexpr std::uint8_t NODE_SIMPLE_STAR = 10; // operand: the one-character node after it
constexpr std::uint8_t NODE_SIMPLE_PLUS = 11; // operand: the one-character node after it
// Programs that read by characters (regex/pattern_characters.h).
constexpr std::uint8_t NODE_ANY_CHARACTER = 13;
constexpr std::uint8_t NODE_IN_CHARACTERS = 14;      // operand: a character set
constexpr std::uint8_t NODE_NOT_IN_CHARACTERS = 15;  // operand: a character set
constexpr std::uint8_t NODE_CHARACTER_STAR = 16;     // operand: the one-character node after it
constexpr std::uint8_t NODE_CHARACTER_PLUS = 17;     // operand: the one-character node after it
constexpr std::uint8_t NODE_GROUP_OPEN = 20;  // plus the group number 1..9
constexpr std::uint8_t NODE_GROUP_CLOSE = 30; // plus the group number 1..9

constexpr int NODE_HEADER_SIZE = 3;

// The nodes that take one whole character, and the simple repetitions of
// them. The walks over a program meet these past their switch's cases, so
// a program that reads bytes is walked by the same code it always was.
inline bool isCharacterNode(std::uint8_t code) {
    return code >= NODE_ANY_CHARACTER && code <= NODE_NOT_IN_CHARACTERS;
}
inline bool isCharacterRepeat(std::uint8_t code) {
    return code == NODE_CHARACTER_STAR || code == NODE_CHARACTER_PLUS;
}

// Compile flags of a parsed item.
constexpr int MATCHES_CHAR = 1;        // cannot match the empty string
constexpr int SINGLE_CHAR = 2;         // always matches exactly one character
constexpr int STARTS_WITH_REPEAT = 4;  // begins with a "*" or "?" repetition
constexpr int WHOLE_CHARACTER = 8;     // a node that takes one whole character

// How a program reads its text. By bytes, every byte is a character, as in
// a PC code page. By characters, "." and sets take a whole UTF-8 character
// (or one byte that starts none), and matches begin and end only between
// characters; foldCase then also lets a letter outside ASCII match its
// other case, the one folding that the callers' ASCII folding of pattern
// and text leaves to the engine.
struct PatternReading {
    bool byCharacters = false;
    bool foldCase = false;
};

struct PatternProgram {
    const char* matchStart[MATCH_SLOTS];  // null when the slot is unset
    const char* matchEnd[MATCH_SLOTS];    // one past the end
    std::uint8_t firstChar;               // every match begins with it; 0 = none
    std::uint8_t anchored;                // nonzero: matches begin only where matching began
    bool byCharacters;                    // compiled to read by characters
    const char* requiredText;             // a literal of the program every match contains, or null
    std::uint16_t requiredLength;
    // PROGRAM_MAGIC, then the nodes. The record is one block sized for the
    // fields plus the whole program.
    std::uint8_t program[];
};

inline std::uint8_t nodeCode(const std::uint8_t* node) { return node[0]; }
inline int nodeOffset(const std::uint8_t* node) { return (node[1] << 8) | node[2]; }
inline const std::uint8_t* nodeOperand(const std::uint8_t* node) { return node + NODE_HEADER_SIZE; }
inline const char* nodeText(const std::uint8_t* node) {
    return reinterpret_cast<const char*>(node + NODE_HEADER_SIZE);
}

// The node after this one, or null at the end of its chain. A loop-back
// node's offset leads back to an earlier node.
inline const std::uint8_t* nextNode(const std::uint8_t* node) {
    int offset = nodeOffset(node);
    if (offset == 0) return nullptr;
    return nodeCode(node) == NODE_LOOP_BACK ? node - offset : node + offset;
}
inline std::uint8_t* nextNode(std::uint8_t* node) {
    return const_cast<std::uint8_t*>(nextNode(static_cast<const std::uint8_t*>(node)));
}

// A new program for the pattern text; the caller frees it with freeRegex.
// On any error the message is reported and the command abandoned: the call
// does not return.
PatternProgram* compileRegex(const char* text, PatternReading reading = {});
void freeRegex(PatternProgram* program);

// 1 when text (NUL-terminated) holds a match, with the leftmost match in
// slot 0 and the groups that took part in slots 1 to 9; 0 otherwise. A
// program that reads by characters must be given a text that begins at a
// character's first byte.
int execRegex(PatternProgram* program, const char* text);

// Node steps the last execRegex took (diagnostics and benchmarks).
std::int64_t matchStepCount();

// Writes the template with the last match put in where it asks for it into
// destination, NUL-terminated, never more than capacity bytes. Returns the
// length written, or -1 when the expansion did not fit (it is then cut at
// capacity - 1 characters).
int expandReplacement(PatternProgram* program, const char* replacementTemplate, char* destination,
                      int capacity);

// An error of the engine abandons the current command: the engine only
// throws, and the message (the engine's plain words) is shown where the
// command is abandoned, or earlier by code that finishes its own work on
// the way out; shown records that it has been, so it is shown once.
constexpr int PATTERN_MESSAGE_SIZE = 64;
struct PatternError : CommandAbandoned {
    char message[PATTERN_MESSAGE_SIZE];
    bool shown = false;
};

// Throws PatternError with message (cut to fit).
[[noreturn]] void reportPatternError(const char* message);

}  // namespace zu
