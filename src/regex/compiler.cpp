// The pattern compiler: pattern text to node program, in two passes (count,
// then write) over the same parse steps, and the search hints afterwards.
#include <cstring>

#include "regex/character_atoms.h"
#include "regex/engine_services.h"
#include "regex/program_emit.h"

namespace zu {

namespace {

constexpr int GROUP_LIMIT = MATCH_SLOTS;  // groups are numbered 1 to 9

int parseAlternation(CompileState& state, bool isGroup, int& flags);

// A set: "[" members "]" or "[^" members "]". The members are written out
// byte by byte, ranges expanded, so the matcher only looks them up.
int parseSet(CompileState& state) {
    int node;
    if (*state.parse == '^') {
        node = emitNode(state, NODE_NOT_IN_SET);
        ++state.parse;
    } else {
        node = emitNode(state, NODE_IN_SET);
    }
    if (*state.parse == ']' || *state.parse == '-') emitByte(state, static_cast<std::uint8_t>(*state.parse++));
    while (*state.parse != '\0' && *state.parse != ']') {
        if (*state.parse != '-') {
            emitByte(state, static_cast<std::uint8_t>(*state.parse++));
            continue;
        }
        ++state.parse;
        if (*state.parse == ']' || *state.parse == '\0') {
            emitByte(state, '-');
            continue;
        }
        // The range runs on from the character written before the "-"
        // (already a member), so a-c-e is a to e.
        int from = static_cast<unsigned char>(state.parse[-2]) + 1;
        int to = static_cast<unsigned char>(*state.parse);
        if (from > to + 1) reportPatternError("invalid [] range");
        for (int byte = from; byte <= to; ++byte) emitByte(state, static_cast<std::uint8_t>(byte));
        ++state.parse;
    }
    emitByte(state, '\0');
    if (*state.parse != ']') reportPatternError("unmatched []");
    ++state.parse;
    return node;
}

// A run of ordinary characters as one literal. A repetition after a run
// applies to its last character alone, so that character is left for the
// next atom.
int parseLiteralRun(CompileState& state, int& flags) {
    std::size_t length = std::strcspn(state.parse, PATTERN_SPECIALS);
    if (length == 0) reportPatternError("internal disaster");
    if (length > 1 && isRepeat(state.parse[length])) --length;
    int node = emitNode(state, NODE_LITERAL);
    for (std::size_t k = 0; k < length; ++k) emitByte(state, static_cast<std::uint8_t>(*state.parse++));
    emitByte(state, '\0');
    flags = MATCHES_CHAR | (length == 1 ? SINGLE_CHAR : 0);
    return node;
}

int parseAtom(CompileState& state, int& flags) {
    flags = 0;
    char c = *state.parse++;
    switch (c) {
    case '^':
        return emitNode(state, NODE_LINE_START);
    case '$':
        return emitNode(state, NODE_LINE_END);
    case '.':
        flags = MATCHES_CHAR | SINGLE_CHAR;
        if (!state.reading.byCharacters) return emitNode(state, NODE_ANY);
        flags |= WHOLE_CHARACTER;
        return emitNode(state, NODE_ANY_CHARACTER);
    case '[':
        flags = MATCHES_CHAR | SINGLE_CHAR;
        if (!state.reading.byCharacters) return parseSet(state);
        flags |= WHOLE_CHARACTER;
        return parseCharacterSet(state);
    case '(': {
        int groupFlags;
        int node = parseAlternation(state, true, groupFlags);
        flags = groupFlags & (MATCHES_CHAR | STARTS_WITH_REPEAT);
        return node;
    }
    case '\0':
    case '|':
    case ')':
        // The branch stops at these before asking for an atom.
        reportPatternError("internal urp");
    case '*':
    case '+':
    case '?':
        reportPatternError("?+* follows nothing");
    case '\\': {
        if (*state.parse == '\0') reportPatternError("trailing \\");
        // Outside ASCII nothing is special: the character after the
        // backslash is taken whole, as itself.
        if (state.reading.byCharacters && static_cast<unsigned char>(*state.parse) >= 0x80)
            return parseCharacterRun(state, flags);
        int node = emitNode(state, NODE_LITERAL);
        emitByte(state, static_cast<std::uint8_t>(*state.parse++));
        emitByte(state, '\0');
        flags = MATCHES_CHAR | SINGLE_CHAR;
        return node;
    }
    default:
        --state.parse;
        return state.reading.byCharacters ? parseCharacterRun(state, flags) : parseLiteralRun(state, flags);
    }
}

// An atom and the repetition after it, if any. Repetitions of one
// character become a simple-repeat node in front of it; any other item is
// wrapped in alternatives that loop back (*, +) or skip it (?).
int parsePiece(CompileState& state, int& flags) {
    int atomFlags;
    int atom = parseAtom(state, atomFlags);
    char op = *state.parse;
    if (!isRepeat(op)) {
        flags = atomFlags;
        return atom;
    }
    // Repeating something that can match nothing would loop without end.
    if (!(atomFlags & MATCHES_CHAR) && op != '?') reportPatternError("*+ operand could be empty");
    flags = op == '+' ? MATCHES_CHAR : STARTS_WITH_REPEAT;

    bool wholeCharacter = atomFlags & WHOLE_CHARACTER;
    if (op == '*' && (atomFlags & SINGLE_CHAR)) {
        insertNode(state, wholeCharacter ? NODE_CHARACTER_STAR : NODE_SIMPLE_STAR, atom);
    } else if (op == '+' && (atomFlags & SINGLE_CHAR)) {
        insertNode(state, wholeCharacter ? NODE_CHARACTER_PLUS : NODE_SIMPLE_PLUS, atom);
    } else if (op == '*') {
        // A1 x loop-back A2 E: A1 tries x and loops back to itself, A2 goes on.
        insertNode(state, NODE_ALTERNATIVE, atom);
        int loop = emitNode(state, NODE_LOOP_BACK);
        linkOperandTail(state, atom, loop);
        linkOperandTail(state, atom, atom);
        linkTail(state, atom, emitNode(state, NODE_ALTERNATIVE));
        linkTail(state, atom, emitNode(state, NODE_EMPTY));
    } else if (op == '+') {
        // x A1 loop-back A2 E: after x, A1 loops back to x, A2 goes on.
        int again = emitNode(state, NODE_ALTERNATIVE);
        linkTail(state, atom, again);
        linkTail(state, emitNode(state, NODE_LOOP_BACK), atom);
        linkTail(state, again, emitNode(state, NODE_ALTERNATIVE));
        linkTail(state, atom, emitNode(state, NODE_EMPTY));
    } else {
        // A1 x A2 E: x first, else nothing.
        insertNode(state, NODE_ALTERNATIVE, atom);
        linkTail(state, atom, emitNode(state, NODE_ALTERNATIVE));
        int empty = emitNode(state, NODE_EMPTY);
        linkTail(state, atom, empty);
        linkOperandTail(state, atom, empty);
    }
    ++state.parse;
    if (isRepeat(*state.parse)) reportPatternError("nested *?+");
    return atom;
}

// One alternative: an alternative node followed by the chain of its pieces.
int parseBranch(CompileState& state, int& flags) {
    flags = 0;
    int branch = emitNode(state, NODE_ALTERNATIVE);
    int chain = -1;
    while (*state.parse != '\0' && *state.parse != '|' && *state.parse != ')') {
        int pieceFlags;
        int piece = parsePiece(state, pieceFlags);
        flags |= pieceFlags & MATCHES_CHAR;
        if (chain < 0)
            flags |= pieceFlags & STARTS_WITH_REPEAT;
        else
            linkTail(state, chain, piece);
        chain = piece;
    }
    if (chain < 0) emitNode(state, NODE_EMPTY);
    return branch;
}

// The whole pattern, or the inside of a group: branches separated by "|",
// all leading to one closing node.
int parseAlternation(CompileState& state, bool isGroup, int& flags) {
    flags = MATCHES_CHAR;
    int group = 0;
    int start = -1;
    if (isGroup) {
        if (state.groupCount >= GROUP_LIMIT) reportPatternError("too many ()");
        group = state.groupCount++;
        start = emitNode(state, static_cast<std::uint8_t>(NODE_GROUP_OPEN + group));
    }

    int branchFlags;
    int branch = parseBranch(state, branchFlags);
    if (start >= 0)
        linkTail(state, start, branch);
    else
        start = branch;
    if (!(branchFlags & MATCHES_CHAR)) flags &= ~MATCHES_CHAR;
    flags |= branchFlags & STARTS_WITH_REPEAT;

    while (*state.parse == '|') {
        ++state.parse;
        branch = parseBranch(state, branchFlags);
        linkTail(state, start, branch);
        if (!(branchFlags & MATCHES_CHAR)) flags &= ~MATCHES_CHAR;
        flags |= branchFlags & STARTS_WITH_REPEAT;
    }

    int closing = emitNode(state, isGroup ? static_cast<std::uint8_t>(NODE_GROUP_CLOSE + group) : NODE_END);
    linkTail(state, start, closing);
    if (state.code) {
        for (const std::uint8_t* node = state.code + start; node; node = nextNode(node))
            linkOperandTail(state, static_cast<int>(node - state.code), closing);
    }

    if (isGroup) {
        if (*state.parse != ')') reportPatternError("unmatched ()");
        ++state.parse;
    } else if (*state.parse != '\0') {
        if (*state.parse == ')') reportPatternError("unmatched ()");
        reportPatternError("junk on end");
    }
    return start;
}

// One pass over the text: into program when it is given, else counting.
int runPass(const char* text, PatternReading reading, std::uint8_t* program, int capacity, int& size) {
    CompileState state{text, 1, program, 0, capacity, reading};
    emitByte(state, PROGRAM_MAGIC);
    int flags;
    parseAlternation(state, false, flags);
    size = state.size;
    return flags;
}

// Frees a program abandoned half-built.
struct ProgramBlock {
    PatternProgram* program;
    ~ProgramBlock() {
        if (program) patternServices().release(program);
    }
};

}  // namespace

PatternProgram* compileRegex(const char* text, PatternReading reading) {
    if (!text) reportPatternError("NULL argument");

    int size;
    runPass(text, reading, nullptr, 0, size);
    if (size >= MAX_PROGRAM_SIZE) reportPatternError("regexp too big");

    ProgramBlock block{static_cast<PatternProgram*>(
        patternServices().allocate(sizeof(PatternProgram) + static_cast<std::size_t>(size)))};
    if (!block.program) reportPatternError("out of space");
    int written;
    int flags = runPass(text, reading, block.program->program, size, written);
    block.program->byCharacters = reading.byCharacters;
    setSearchHints(block.program, flags);

    PatternProgram* program = block.program;
    block.program = nullptr;
    return program;
}

void freeRegex(PatternProgram* program) {
    if (program) patternServices().release(program);
}

}  // namespace zu
