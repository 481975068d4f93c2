// The pattern matcher: finds the leftmost match of a program in a text by
// walking the node program recursively with backtracking, and leaves the
// positions of the match and its groups in the program's slots. A program
// that reads by characters starts its attempts, and its repetitions of one
// character give way, a whole character at a time, so that no match begins
// or ends inside a character.
#include <cstring>

#include "regex/engine_services.h"
#include "regex/leading_chars.h"
#include "regex/match_memo.h"
#include "regex/pattern_characters.h"
#include "regex/pattern_program.h"
#include "regex/regex_state.h"

namespace zu {

namespace {

// A call that has taken this many steps starts remembering its failures.
constexpr std::int64_t MEMO_AFTER_STEPS = 8 * BREAK_POLL_STEPS;
// Nested matchNodes calls allowed. Each repetition of a group costs a few
// levels (two per group boundary, one per choice, one per character that a
// program reading by characters takes outside a simple repetition), so a
// 560-character line
// stays below it even with nine groups nested in a repetition; a level takes
// under 100 bytes of stack, so the limit keeps a huge text well inside the
// stack. At the limit the match is refused with "regexp too complex"
// rather than answered wrongly.
constexpr int MAX_MATCH_DEPTH = 20000;

// The state of the execRegex call in progress.
constexpr auto& matching = regexLayerState.matcher;

void startMatching(PatternProgram* program, const char* text) {
    matching.running = program;
    matching.lineStart = text;
    matching.input = text;
    matching.depth = 0;
    // The countdown to the next look at Ctrl-Break runs on from the call
    // before, so that a search made of many short calls (a backward search,
    // a substitute with g) still looks at it every BREAK_POLL_STEPS steps.
    if (matching.pollCountdown <= 0 || matching.pollCountdown > BREAK_POLL_STEPS)
        matching.pollCountdown = BREAK_POLL_STEPS;
    matching.stepsPolled = -(BREAK_POLL_STEPS - matching.pollCountdown);
    memoStop();
}

// Every BREAK_POLL_STEPS steps: Ctrl-Break, and the memo once a call has
// run long.
[[gnu::noinline]] void pollSteps() {
    matching.stepsPolled += BREAK_POLL_STEPS - matching.pollCountdown;
    matching.pollCountdown = BREAK_POLL_STEPS;
    patternServices().pollBreak();
    if (!memoActive && matching.stepsPolled >= MEMO_AFTER_STEPS)
        memoStart(matching.running->program, matching.lineStart);
}

inline void countSteps(std::int64_t steps) {
    matching.pollCountdown -= steps;
    if (matching.pollCountdown <= 0) pollSteps();
}

struct Descent {
    Descent() {
        if (++matching.depth > MAX_MATCH_DEPTH) reportPatternError("regexp too complex");
    }
    ~Descent() { --matching.depth; }
    Descent(const Descent&) = delete;
    Descent& operator=(const Descent&) = delete;
};

// c is never the NUL: callers stop there first.
bool isMember(const std::uint8_t* members, char c) {
    return std::strchr(reinterpret_cast<const char*>(members), c) != nullptr;
}

// Takes the whole character at the input position when the node (".", or
// a set, by characters) matches it.
bool takeCharacter(const std::uint8_t* node) {
    if (*matching.input == '\0') return false;
    TextCharacter c = characterAt(matching.input);
    std::uint8_t code = nodeCode(node);
    if (code != NODE_ANY_CHARACTER && inCharacterSet(nodeOperand(node), c.code) != (code == NODE_IN_CHARACTERS))
        return false;
    matching.input += c.length;
    return true;
}

int matchNodes(const std::uint8_t* node);

// matchNodes at a choice point, where the same node may be reached at the
// same position along many paths.
int tryBranch(const std::uint8_t* node) {
    const char* from = matching.input;
    if (memoActive && memoKnownToFail(node, from)) return 0;
    if (matchNodes(node)) return 1;
    if (memoActive) memoRecordFailure(node, from);
    return 0;
}

// Alternatives of one choice, left to right.
int matchChoice(const std::uint8_t* node) {
    do {
        const char* save = matching.input;
        if (tryBranch(nodeOperand(node))) return 1;
        matching.input = save;
        node = nextNode(node);
    } while (node && nodeCode(node) == NODE_ALTERNATIVE);
    return 0;
}

// How often the single-character node matches from the input position on;
// the input position ends after those repetitions.
std::ptrdiff_t countRepeats(const std::uint8_t* node) {
    const char* scan = matching.input;
    const std::uint8_t* members = nodeOperand(node);
    switch (nodeCode(node)) {
    case NODE_ANY:
        scan += std::strlen(scan);
        break;
    case NODE_LITERAL: {
        char c = *nodeText(node);
        while (c != '\0' && *scan == c) ++scan;
        break;
    }
    case NODE_IN_SET:
        while (*scan != '\0' && isMember(members, *scan)) ++scan;
        break;
    case NODE_NOT_IN_SET:
        while (*scan != '\0' && !isMember(members, *scan)) ++scan;
        break;
    default:
        reportPatternError("internal foulup");
    }
    std::ptrdiff_t count = scan - matching.input;
    matching.input = scan;
    countSteps(count);
    return count;
}

// As many repetitions as possible first, then one fewer at a time. When a
// literal follows, the rest is tried only where its first character stands.
int matchSimpleRepeat(const std::uint8_t* node, const std::uint8_t* next, int minimum) {
    char lookahead = next && nodeCode(next) == NODE_LITERAL ? *nodeText(next) : '\0';
    const char* start = matching.input;
    std::ptrdiff_t count = countRepeats(nodeOperand(node));
    for (std::ptrdiff_t n = count; n >= minimum; --n) {
        matching.input = start + n;
        if (lookahead == '\0' || *matching.input == lookahead) {
            if (tryBranch(next)) return 1;
        }
    }
    return 0;
}

// matchSimpleRepeat of a node that takes whole characters: they are
// counted whole, and given back one whole character at a time.
int matchCharacterRepeat(const std::uint8_t* node, const std::uint8_t* next, int minimum) {
    char lookahead = next && nodeCode(next) == NODE_LITERAL ? *nodeText(next) : '\0';
    const char* start = matching.input;
    const std::uint8_t* repeated = nodeOperand(node);
    std::ptrdiff_t count = 0;
    while (takeCharacter(repeated)) ++count;
    countSteps(count);
    const char* end = matching.input;
    for (std::ptrdiff_t n = count; n >= minimum; --n, end = previousCharacter(start, end)) {
        matching.input = end;
        if (lookahead == '\0' || *end == lookahead) {
            if (tryBranch(next)) return 1;
        }
    }
    return 0;
}

// The nodes of a program that reads by characters, met past the cases of
// matchNodes (so that its walk of a program that reads bytes stays as tight
// as it was): a whole character taken and the rest matched after it, or a
// simple repetition of whole characters.
[[gnu::noinline]] int matchCharacterNode(const std::uint8_t* node, const std::uint8_t* next) {
    std::uint8_t code = nodeCode(node);
    if (isCharacterRepeat(code)) return matchCharacterRepeat(node, next, code == NODE_CHARACTER_PLUS ? 1 : 0);
    if (!isCharacterNode(code)) reportPatternError("memory corruption");
    return takeCharacter(node) && matchNodes(next);
}

// A group boundary records where it stood only once the rest has matched,
// and only into a slot still empty: unwinding from the end of the match, the
// last repetition of a group gets there first.
int matchGroupBoundary(const char*& slot, const std::uint8_t* next) {
    const char* save = matching.input;
    if (!matchNodes(next)) return 0;
    if (!slot) slot = save;
    return 1;
}

int matchNodes(const std::uint8_t* node) {
    Descent descent;
    while (node) {
        countSteps(1);
        const std::uint8_t* next = nextNode(node);
        std::uint8_t code = nodeCode(node);
        switch (code) {
        case NODE_END:
            return 1;
        case NODE_LINE_START:
            if (matching.input != matching.lineStart) return 0;
            break;
        case NODE_LINE_END:
            if (*matching.input != '\0') return 0;
            break;
        case NODE_ANY:
            if (*matching.input == '\0') return 0;
            ++matching.input;
            break;
        case NODE_IN_SET:
            if (*matching.input == '\0' || !isMember(nodeOperand(node), *matching.input)) return 0;
            ++matching.input;
            break;
        case NODE_NOT_IN_SET:
            if (*matching.input == '\0' || isMember(nodeOperand(node), *matching.input)) return 0;
            ++matching.input;
            break;
        case NODE_LITERAL: {
            const char* literal = nodeText(node);
            if (*literal != *matching.input) return 0;
            std::size_t length = std::strlen(literal);
            if (length > 1 && std::strncmp(literal, matching.input, length) != 0) return 0;
            matching.input += length;
            break;
        }
        case NODE_EMPTY:
        case NODE_LOOP_BACK:
            break;
        case NODE_ALTERNATIVE:
            // One alternative alone is no choice: go on without recursion.
            if (!next || nodeCode(next) != NODE_ALTERNATIVE) {
                next = nodeOperand(node);
                break;
            }
            return matchChoice(node);
        case NODE_SIMPLE_STAR:
            return matchSimpleRepeat(node, next, 0);
        case NODE_SIMPLE_PLUS:
            return matchSimpleRepeat(node, next, 1);
        default:
            if (code > NODE_GROUP_OPEN && code < NODE_GROUP_OPEN + MATCH_SLOTS)
                return matchGroupBoundary(matching.running->matchStart[code - NODE_GROUP_OPEN], next);
            if (code > NODE_GROUP_CLOSE && code < NODE_GROUP_CLOSE + MATCH_SLOTS)
                return matchGroupBoundary(matching.running->matchEnd[code - NODE_GROUP_CLOSE], next);
            return matchCharacterNode(node, next);
        }
        node = next;
    }
    reportPatternError("corrupted pointers");
}

void clearSlots(PatternProgram* program) {
    for (int slot = 0; slot < MATCH_SLOTS; ++slot) {
        program->matchStart[slot] = nullptr;
        program->matchEnd[slot] = nullptr;
    }
}

// One attempt with the slots already clear.
int attemptAt(PatternProgram* program, const char* position) {
    matching.input = position;
    if (!matchNodes(program->program + 1)) return 0;
    program->matchStart[0] = position;
    program->matchEnd[0] = matching.input;
    return 1;
}

int tryAt(PatternProgram* program, const char* position) {
    clearSlots(program);
    return attemptAt(program, position);
}

bool containsRequiredText(const PatternProgram* program, const char* text) {
    const char* required = program->requiredText;
    for (const char* s = std::strchr(text, *required); s; s = std::strchr(s + 1, *required))
        if (std::strncmp(s, required, program->requiredLength) == 0) return true;
    return false;
}

// How a program steps from one start position to the next, and finds the
// characters a match can begin with, in each reading.
struct ByBytes {
    static const char* next(const char* s) { return s + 1; }
    static bool leading(const PatternProgram* program, CharTable& table) { return leadingChars(program, table); }
};
struct ByCharacters {
    static const char* next(const char* s) { return s + characterLength(s); }
    static bool leading(const PatternProgram* program, CharTable& table) { return leadingCharacters(program, table); }
};

// The start positions from text on, one character at a time: every
// position, the terminating NUL included (an empty match at the end of the
// text is a match), or only those whose character a match can begin with.
// A failed attempt writes no slot (slots are written only as a successful
// match unwinds), so clearing them once serves every attempt.
template <typename Reading>
int tryEveryPosition(PatternProgram* program, const char* text) {
    clearSlots(program);
    CharTable lead{};
    if (!Reading::leading(program, lead)) {
        for (const char* s = text;; s = Reading::next(s)) {
            if (attemptAt(program, s)) return 1;
            if (*s == '\0') return 0;
        }
    }
    for (const char* s = text; *s != '\0'; s = Reading::next(s)) {
        countSteps(1);
        if (lead.has(*s) && attemptAt(program, s)) return 1;
    }
    return 0;
}

}  // namespace

int execRegex(PatternProgram* program, const char* text) {
    if (!program || !text) reportPatternError("NULL parameter");
    if (program->program[0] != PROGRAM_MAGIC) reportPatternError("corrupted program");
    startMatching(program, text);

    if (program->requiredText && !containsRequiredText(program, text)) return 0;
    if (program->anchored) return tryAt(program, text);
    // The first character of a literal is never a continuation byte when
    // the program reads by characters, so each place it stands starts a
    // character, and the search for it serves both readings.
    if (program->firstChar) {
        char first = static_cast<char>(program->firstChar);
        for (const char* s = std::strchr(text, first); s; s = std::strchr(s + 1, first))
            if (tryAt(program, s)) return 1;
        return 0;
    }
    if (program->byCharacters) return tryEveryPosition<ByCharacters>(program, text);
    return tryEveryPosition<ByBytes>(program, text);
}

std::int64_t matchStepCount() { return matching.stepsPolled + (BREAK_POLL_STEPS - matching.pollCountdown); }

}  // namespace zu
