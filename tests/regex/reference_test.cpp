// The engine against a reference matcher written here from the same syntax:
// a parse tree and a plain backtracking interpreter with continuations,
// slow and obviously right. Random short patterns and texts must give the
// same verdict on the pattern, the same match and the same groups.
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "regex_test_support.h"

namespace zu::test {
namespace {

// ---- The reference ------------------------------------------------------

struct RefNode {
    // The parser wraps even a single branch in ALT and its pieces in SEQ, so the pattern "a" is an
    // ALT of one SEQ of one CHAR.
    enum Kind { CHAR, ANY, SET, LINE_START, LINE_END, GROUP, ALT, SEQ, STAR, PLUS, OPT } kind;
    unsigned char ch = 0;
    std::array<bool, 256> members{};
    bool negated = false;
    int group = 0;
    std::vector<RefNode> items;  // SEQ: pieces; ALT: branches; others: the one operand

    explicit RefNode(Kind k) : kind(k) {}
};

// Tells whether a node can match without using a character. The parser refuses "*" and "+" on such
// an operand, because RefMatcher::repeat could then call itself at the same position without end.
bool canBeEmpty(const RefNode& node) {
    switch (node.kind) {
    case RefNode::CHAR:
    case RefNode::ANY:
    case RefNode::SET:
        return false;
    case RefNode::LINE_START:
    case RefNode::LINE_END:
    case RefNode::STAR:
    case RefNode::OPT:
        return true;
    case RefNode::GROUP:
    case RefNode::PLUS:
        return canBeEmpty(node.items[0]);
    case RefNode::ALT:
        for (const RefNode& item : node.items)
            if (canBeEmpty(item)) return true;
        return false;
    case RefNode::SEQ:
        for (const RefNode& item : node.items)
            if (!canBeEmpty(item)) return false;
        // Also reached for a sequence without items, so "()" and the first branch of "(|a)" count
        // as empty.
        return true;
    }
    return true;
}

// Parses the whole pattern; nullopt when it is not a valid pattern.
struct RefParser {
    const std::string& p;
    std::size_t i = 0;
    int groups = 0;

    bool atEnd() const { return i >= p.size(); }
    char peek() const { return atEnd() ? '\0' : p[i]; }
    static bool isRepeat(char c) { return c == '*' || c == '+' || c == '?'; }

    std::optional<RefNode> whole() {
        auto node = alternation();
        // alternation stops at a ")" that no group opened, so "a)" leaves one character over and
        // is refused.
        if (!node || !atEnd()) return std::nullopt;
        return node;
    }

    std::optional<RefNode> alternation() {
        RefNode alt(RefNode::ALT);
        for (;;) {
            auto branch = sequence();
            if (!branch) return std::nullopt;
            alt.items.push_back(*branch);
            if (peek() != '|') return alt;
            ++i;
        }
    }

    std::optional<RefNode> sequence() {
        RefNode seq(RefNode::SEQ);
        // Leaves "|" and ")" unread for alternation and the group case of atom. Starting at one of
        // them gives an empty sequence, as in "()".
        while (!atEnd() && peek() != '|' && peek() != ')') {
            auto piece = repeated();
            if (!piece) return std::nullopt;
            seq.items.push_back(*piece);
        }
        return seq;
    }

    std::optional<RefNode> repeated() {
        auto item = atom();
        if (!item) return std::nullopt;
        if (!isRepeat(peek())) return item;
        char op = p[i++];
        if (op != '?' && canBeEmpty(*item)) return std::nullopt;
        if (isRepeat(peek())) return std::nullopt;
        RefNode wrap{op == '*' ? RefNode::STAR : op == '+' ? RefNode::PLUS : RefNode::OPT};
        wrap.items.push_back(*item);
        return wrap;
    }

    // Reads a character without testing for the end, so the caller must know there is one;
    // sequence checks atEnd before each piece.
    std::optional<RefNode> atom() {
        char c = p[i++];
        switch (c) {
        case '^':
            return RefNode(RefNode::LINE_START);
        case '$':
            return RefNode(RefNode::LINE_END);
        case '.':
            return RefNode(RefNode::ANY);
        case '[':
            return set();
        case '(': {
            // Groups are numbered by their opening bracket, before the inside is parsed: in
            // "((a)b)" the outer group is 1 and the inner one 2.
            if (++groups > 9) return std::nullopt;
            RefNode group(RefNode::GROUP);
            group.group = groups;
            auto inside = alternation();
            if (!inside || peek() != ')') return std::nullopt;
            ++i;
            group.items.push_back(*inside);
            return group;
        }
        case '*':
        case '+':
        case '?':
            return std::nullopt;
        case '\\': {
            if (atEnd()) return std::nullopt;
            RefNode literal(RefNode::CHAR);
            literal.ch = static_cast<unsigned char>(p[i++]);
            return literal;
        }
        default: {
            RefNode literal(RefNode::CHAR);
            literal.ch = static_cast<unsigned char>(c);
            return literal;
        }
        }
    }

    std::optional<RefNode> set() {
        RefNode node(RefNode::SET);
        if (peek() == '^') {
            node.negated = true;
            ++i;
        }
        auto add = [&](unsigned char c) { node.members[c] = true; };
        // A "]" or "-" in first place is a plain member, so "[]" is left without a closing bracket
        // and fails below. This also ensures that a later "-" has a member before it for p[i - 1].
        if (peek() == ']' || peek() == '-') add(static_cast<unsigned char>(p[i++]));
        while (!atEnd() && peek() != ']') {
            // A "-" just before "]" is a plain member. In "[a-c-b]" the first range moves i past
            // "c", so the second "-" takes "c" as its low end, and c > b is refused.
            if (peek() == '-' && i + 1 < p.size() && p[i + 1] != ']') {
                auto low = static_cast<unsigned char>(p[i - 1]);
                auto high = static_cast<unsigned char>(p[i + 1]);
                if (low > high) return std::nullopt;
                // The counter is an int, since an unsigned char could never pass a high end of 255
                // and the loop would not stop.
                for (int c = low; c <= high; ++c) add(static_cast<unsigned char>(c));
                i += 2;
            } else {
                add(static_cast<unsigned char>(p[i++]));
            }
        }
        if (atEnd()) return std::nullopt;
        ++i;
        return node;
    }
};

struct RefResult {
    bool matched = false;
    std::array<Span, MATCH_SLOTS> slots;
};

struct RefMatcher {
    explicit RefMatcher(const std::string& text) : t(text) {}
    const std::string& t;
    struct Event {
        int group;
        bool isEnd;
        int pos;
    };
    // The group boundaries passed on the path being tried, in order; a path that fails takes off
    // what it added.
    std::vector<Event> trail;
    using Next = std::function<bool(int)>;

    // Tries the ways node can match at pos in order of preference and hands each end position to
    // next, which stands for the rest of the pattern. The first way that next accepts wins; false
    // means that none was accepted.
    bool match(const RefNode& node, int pos, const Next& next) {
        int length = static_cast<int>(t.size());
        auto at = [&](int k) { return static_cast<unsigned char>(t[static_cast<std::size_t>(k)]); };
        switch (node.kind) {
        case RefNode::CHAR:
            return pos < length && at(pos) == node.ch && next(pos + 1);
        case RefNode::ANY:
            return pos < length && next(pos + 1);
        case RefNode::SET:
            return pos < length && node.members[at(pos)] != node.negated && next(pos + 1);
        case RefNode::LINE_START:
            return pos == 0 && next(pos);
        case RefNode::LINE_END:
            return pos == length && next(pos);
        case RefNode::ALT:
            for (const RefNode& branch : node.items)
                if (match(branch, pos, next)) return true;
            return false;
        case RefNode::SEQ:
            return sequence(node.items, 0, pos, next);
        case RefNode::STAR:
            return repeat(node.items[0], pos, next);
        case RefNode::PLUS:
            return match(node.items[0], pos, [&](int p) { return repeat(node.items[0], p, next); });
        case RefNode::OPT:
            return match(node.items[0], pos, next) || next(pos);
        // The end is recorded before next runs, so it is on the trail if the rest succeeds, and is
        // taken off if the rest fails and the operand tries another way. Failed operands have
        // removed their own events, so the last pop_back removes this group's start.
        case RefNode::GROUP: {
            trail.push_back({node.group, false, pos});
            bool ok = match(node.items[0], pos, [&](int p) {
                trail.push_back({node.group, true, p});
                if (next(p)) return true;
                trail.pop_back();
                return false;
            });
            if (!ok) trail.pop_back();
            return ok;
        }
        }
        return false;
    }

    bool sequence(const std::vector<RefNode>& items, std::size_t k, int pos, const Next& next) {
        if (k == items.size()) return next(pos);
        return match(items[k], pos, [&](int p) { return sequence(items, k + 1, p, next); });
    }

    // As many as possible first; the operand never matches empty.
    bool repeat(const RefNode& item, int pos, const Next& next) {
        // For "a*ab" on "aab" the star first takes both letters a, the following "a" fails on "b",
        // and the call one level up goes on from position 1, where "ab" matches.
        return match(item, pos, [&](int p) { return repeat(item, p, next); }) || next(pos);
    }

    RefResult leftmost(const RefNode& root) {
        RefResult result;
        // The position after the last character is tried too: "$" on "abc" matches there and gives
        // {3, 3}.
        for (int start = 0; start <= static_cast<int>(t.size()); ++start) {
            trail.clear();
            int end = -1;
            // This last continuation accepts any end, so the preferred way wins, not the longest:
            // "a|ab" on "ab" ends at 1.
            if (!match(root, start, [&](int p) {
                    end = p;
                    return true;
                }))
                continue;
            result.matched = true;
            result.slots.fill(UNSET);
            result.slots[0] = {start, end};
            // The last time each boundary was passed on the way to the match.
            for (const Event& e : trail) {
                // Later events overwrite earlier ones: "(a|b)*" on "ab" passes group 1 at 0 to 1
                // and then 1 to 2, which leaves {1, 2}. Groups not passed keep UNSET.
                Span& s = result.slots[static_cast<std::size_t>(e.group)];
                (e.isEnd ? s.end : s.start) = e.pos;
            }
            return result;
        }
        return result;
    }
};

// ---- Random patterns and texts -----------------------------------------

struct Generator {
    std::mt19937 random;
    int groups = 0;

    explicit Generator(unsigned seed) : random(seed) {}

    int below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    char pick(const std::string& from) { return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))]; }

    // Sometimes plain noise over the special characters, to compare the
    // verdict on malformed patterns too; mostly a pattern from the grammar.
    std::string pattern() {
        groups = 0;
        if (below(5) == 0) {
            std::string noise;
            int length = below(9);
            for (int k = 0; k < length; ++k) noise += pick("ab.^$[]()|*+?\\-");
            return noise;
        }
        bool empty;
        return alternation(3, empty);
    }

    // The empty flags follow the rules of canBeEmpty: one empty branch makes the alternation
    // empty, while a branch needs all its pieces empty. They let piece hold back a "*" or "+" that
    // would be refused.
    std::string alternation(int depth, bool& empty) {
        int branches = below(4) == 0 ? 2 + below(2) : 1;
        std::string text;
        empty = false;
        for (int k = 0; k < branches; ++k) {
            bool branchEmpty;
            if (k > 0) text += '|';
            text += branch(depth, branchEmpty);
            empty = empty || branchEmpty;
        }
        return text;
    }

    std::string branch(int depth, bool& empty) {
        int pieces = below(4);
        std::string text;
        empty = true;
        for (int k = 0; k < pieces; ++k) {
            bool pieceEmpty;
            text += piece(depth, pieceEmpty);
            empty = empty && pieceEmpty;
        }
        return text;
    }

    std::string piece(int depth, bool& empty) {
        std::string text = atom(depth, empty);
        int choice = below(7);
        // Four of the seven choices add nothing. "?" may follow any atom, but "*" and "+" only one
        // that cannot be empty.
        if (choice == 0 || (choice == 1 && !empty)) {
            text += choice == 0 ? '?' : '*';
            empty = true;
        } else if (choice == 2 && !empty) {
            text += '+';
        }
        return text;
    }

    std::string atom(int depth, bool& empty) {
        empty = false;
        // Case 10, the group, can be drawn only while depth remains and fewer than nine groups are
        // used, which bounds the nesting and keeps the count within the limit.
        switch (below(depth > 0 && groups < 9 ? 11 : 10)) {
        case 0:
        case 1:
        case 2:
            return std::string(1, pick("abc"));
        case 3:
            return std::string(1, pick("ab\xe9"));
        case 4:
            return ".";
        case 5:
            empty = true;
            return below(2) ? "^" : "$";
        case 6:
        case 7:
            return set();
        case 8:
            return std::string("\\") + pick(".*^$\\-[(|a");
        case 9:
            // A repetition added by piece binds to the second letter only. "ab*" is then flagged
            // as possibly empty although it needs an "a", which merely withholds some repetitions
            // from an enclosing group.
            return std::string(1, pick("abc")) + pick("abc");
        default: {
            ++groups;
            std::string inside = alternation(depth - 1, empty);
            return "(" + inside + ")";
        }
        }
    }

    // Random members, ranges and brackets: some of them invalid ranges.
    std::string set() {
        std::string text = below(3) == 0 ? "[^" : "[";
        if (below(4) == 0) text += pick("]-");
        int members = 1 + below(4);
        // A "-" between two members makes a range, so "c-a" can come up and both sides must refuse
        // it.
        for (int k = 0; k < members; ++k) text += pick("abc-.\xe9");
        return text + "]";
    }

    std::string text() {
        std::string text;
        int length = below(11);
        for (int k = 0; k < length; ++k) text += below(6) == 0 ? pick(".-]^*\xe9") : pick("abc");
        return text;
    }
};

using ReferenceTest = RegexTest;

TEST_F(ReferenceTest, RandomPatternsMatchLikeTheReference) {
    Generator generate(20240611);
    int valid = 0;
    int matched = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string pattern = generate.pattern();
        SCOPED_TRACE("pattern \"" + pattern + "\"");
        RefParser parser{pattern};
        std::optional<RefNode> tree = parser.whole();

        // Stays null when compileRegex throws, since abandonMessage returns only the message. The
        // Program below then owns nothing, and its null state is the engine's verdict.
        PatternProgram* compiled = nullptr;
        std::string error = abandonMessage([&] { compiled = compileRegex(pattern.c_str()); });
        Program program(compiled);
        ASSERT_EQ(program != nullptr, tree.has_value()) << error;
        if (!program) continue;
        ++valid;

        for (int k = 0; k < 12; ++k) {
            std::string text = generate.text();
            SCOPED_TRACE("text \"" + text + "\"");
            RefMatcher reference(text);
            RefResult expected = reference.leftmost(*tree);
            int found = execRegex(program.get(), text.c_str());
            ASSERT_EQ(found == 1, expected.matched);
            if (!found) continue;
            ++matched;
            // Compares all slots, so groups that the pattern lacks or the match skipped must be
            // unset on both sides. slot subtracts text.c_str(), so it needs the same string that
            // execRegex searched, unchanged.
            for (int n = 0; n < MATCH_SLOTS; ++n)
                ASSERT_EQ(slot(*program, n, text), expected.slots[static_cast<std::size_t>(n)]) << "slot " << n;
        }
    }
    // The generator reaches both verdicts and both outcomes often.
    EXPECT_GT(valid, 10000);
    EXPECT_GT(matched, 25000);
}

}  // namespace
}  // namespace zu::test
