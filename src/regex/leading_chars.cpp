// Walking a program from its start the way the matcher would, as far as the
// first character-taking node of every path, to collect the characters a
// match can begin with.
#include "regex/leading_chars.h"

#include <cstring>

namespace zu {

namespace {

// Nodes the walk may visit. Running out only means every position is tried;
// it keeps a damaged program whose chains loop from holding the walk.
constexpr int LEADING_WALK_NODES = 200;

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
// position is a candidate.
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
                if (!addLeadingChars(nodeOperand(node), table, budget)) return false;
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
    return addLeadingChars(program->program + 1, table, budget) && !everyCharacter(table);
}

}  // namespace zu
