// Walking a program from its start the way the matcher would, as far as the
// first character-taking node of every path, to collect the characters a
// match can begin with.
#include "regex/leading_chars.h"

#include <cstring>

#include "regex/pattern_characters.h"

namespace zu {

namespace {

// Nodes the walk may visit. Running out only means every position is tried;
// it keeps a damaged program whose chains loop from holding the walk.
constexpr int LEADING_WALK_NODES = 200;

// The first byte of a character's UTF-8 form. UTF-8 keeps the order of
// values, so the first byte of every character in a range lies between the
// first bytes of its two ends.
unsigned firstByteOf(char32_t code) {
    if (code < 0x80) return code;
    if (code < 0x800) return 0xC0 | (code >> 6);
    if (code < 0x10000) return 0xE0 | (code >> 12);
    return 0xF0 | (code >> 18);
}

// The first bytes of a set's range: of the bytes that start no character
// it reaches, those bytes themselves; of its characters, the span of their
// first bytes.
void addRangeFirstBytes(char32_t first, char32_t last, CharTable& table) {
    if (last >= STRAY_BYTE_BASE) {
        char32_t from = first > STRAY_BYTE_BASE ? first : STRAY_BYTE_BASE;
        for (char32_t code = from; code <= last; ++code) table.add(static_cast<unsigned char>(code - STRAY_BYTE_BASE));
        if (first >= STRAY_BYTE_BASE) return;
        last = 0x10FFFF;
    }
    for (unsigned byte = firstByteOf(first); byte <= firstByteOf(last); ++byte) table.add(static_cast<unsigned char>(byte));
}

// addCharsOf for a node that takes a whole character; false for any other
// node. A set that folds case may match characters it does not list, and a
// negated one nearly any, so only the ASCII members of a negated set are
// left out.
bool addFirstBytesOfCharacters(const std::uint8_t* node, CharTable& table) {
    if (!isCharacterNode(nodeCode(node))) return false;
    const std::uint8_t* set = nodeOperand(node);
    bool negated = nodeCode(node) == NODE_NOT_IN_CHARACTERS;
    if (nodeCode(node) == NODE_ANY_CHARACTER || (!negated && setFoldsCase(set))) {
        table.addAllBut(reinterpret_cast<const std::uint8_t*>(""));
        return true;
    }
    CharTable listed{};
    for (const std::uint8_t* range = setRanges(set); setValue(range) != CHARACTER_SET_END;
         range += 2 * SET_VALUE_BYTES) {
        char32_t first = setValue(range);
        char32_t last = setValue(range + SET_VALUE_BYTES);
        if (!negated) {
            addRangeFirstBytes(first, last, table);
        } else {
            for (char32_t code = first; code <= last && code < 0x80; ++code) listed.add(static_cast<unsigned char>(code));
        }
    }
    if (negated) {
        for (int k = 0; k < 32; ++k) table.bits[k] = static_cast<std::uint8_t>(table.bits[k] | ~listed.bits[k]);
    }
    return true;
}

// Adds what a one-character node can match; false for any other node.
bool addCharsOf(const std::uint8_t* node, CharTable& table) {
    const std::uint8_t* operand = nodeOperand(node);
    switch (nodeCode(node)) {
    case NODE_LITERAL:
        if (operand[0] != 0) table.add(operand[0]);
        return true;
    case NODE_IN_SET:
        for (const std::uint8_t* m = operand; *m; ++m) table.add(*m);
        return true;
    case NODE_NOT_IN_SET:
        table.addAllBut(operand);
        return true;
    case NODE_ANY:
        table.addAllBut(reinterpret_cast<const std::uint8_t*>(""));
        return true;
    default:
        return false;
    }
}

// Adds the characters that can begin a match of the chain from node, the
// way matchNodes would walk it. False when the chain may match without
// taking a character first, or when the walk runs out of nodes: then every
// position is a candidate. The walk is built once for each reading, so that
// the one for a program that reads bytes carries nothing of the other.
template <bool BY_CHARACTERS>
bool addLeadingChars(const std::uint8_t* node, CharTable& table, int& budget) {
    while (node) {
        if (--budget < 0) return false;
        const std::uint8_t* next = nextNode(node);
        std::uint8_t code = nodeCode(node);
        switch (code) {
        case NODE_LINE_START:
        case NODE_LINE_END:
        case NODE_EMPTY:
        case NODE_LOOP_BACK:
            break;
        case NODE_ANY:
        case NODE_LITERAL:
        case NODE_IN_SET:
        case NODE_NOT_IN_SET:
            return addCharsOf(node, table);
        case NODE_ALTERNATIVE:
            if (!next || nodeCode(next) != NODE_ALTERNATIVE) {
                next = nodeOperand(node);
                break;
            }
            for (; node && nodeCode(node) == NODE_ALTERNATIVE; node = nextNode(node))
                if (!addLeadingChars<BY_CHARACTERS>(nodeOperand(node), table, budget)) return false;
            return true;
        case NODE_SIMPLE_STAR:
            if (!addCharsOf(nodeOperand(node), table)) return false;
            break;
        case NODE_SIMPLE_PLUS:
            return addCharsOf(nodeOperand(node), table);
        default:
            if ((code > NODE_GROUP_OPEN && code < NODE_GROUP_OPEN + MATCH_SLOTS) ||
                (code > NODE_GROUP_CLOSE && code < NODE_GROUP_CLOSE + MATCH_SLOTS))
                break;
            if constexpr (BY_CHARACTERS) {
                if (code == NODE_CHARACTER_STAR) {
                    if (!addFirstBytesOfCharacters(nodeOperand(node), table)) return false;
                    break;
                }
                if (code == NODE_CHARACTER_PLUS) return addFirstBytesOfCharacters(nodeOperand(node), table);
                return addFirstBytesOfCharacters(node, table);  // false for the end, as below
            }
            return false;  // the end, or a code the matcher will complain of
        }
        node = next;
    }
    return false;
}

// True when the table leaves out nothing but the NUL, so it sorts out no
// position.
bool everyCharacter(const CharTable& table) {
    if ((table.bits[0] | 1) != 0xFF) return false;
    for (int k = 1; k < 32; ++k)
        if (table.bits[k] != 0xFF) return false;
    return true;
}

}  // namespace

void CharTable::addAllBut(const std::uint8_t* members) {
    CharTable excluded{};
    for (const std::uint8_t* m = members; *m; ++m) excluded.add(*m);
    for (int k = 0; k < 32; ++k) bits[k] = static_cast<std::uint8_t>(bits[k] | ~excluded.bits[k]);
}

bool leadingChars(const PatternProgram* program, CharTable& table) {
    std::memset(table.bits, 0, sizeof table.bits);
    int budget = LEADING_WALK_NODES;
    return addLeadingChars<false>(program->program + 1, table, budget) && !everyCharacter(table);
}

bool leadingCharacters(const PatternProgram* program, CharTable& table) {
    std::memset(table.bits, 0, sizeof table.bits);
    int budget = LEADING_WALK_NODES;
    return addLeadingChars<true>(program->program + 1, table, budget) && !everyCharacter(table);
}

}  // namespace zu
