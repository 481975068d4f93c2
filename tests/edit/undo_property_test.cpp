// Random editing on a random small buffer. After every command the line
// list, the cursor and the heap are sound; u takes the command back (with
// the two endings the editor keeps on purpose, below), and u, u always
// gives back the text the command left.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "edit_test_support.h"
#include "motion/line_motions.h"
#include "platform/heap.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

const std::string ESC_KEY(1, ESC);

struct Random {
    std::mt19937 engine;
    explicit Random(unsigned seed) : engine(seed) {}
    int below(int n) { return static_cast<int>(engine() % static_cast<unsigned>(n)); }
    template <typename T>
    const T& pick(const std::vector<T>& items) { return items[below(static_cast<int>(items.size()))]; }
};

// What input mode is given to type: letters, blanks, line breaks, the
// erase keys and ^V.
std::string randomTyping(Random& random) {
    static const std::vector<std::string> pieces = {"a",  "b",  "xy",     " ",  "\r",   "\b",
                                                    "\x17", "\x04", "\x16\r", "\t", "zz ", "word "};
    std::string text;
    for (int n = random.below(4) + 1; n > 0; --n) text += random.pick(pieces);
    return text;
}

std::string randomCommand(Random& random) {
    static const std::vector<std::string> plain = {
        "x",   "3x",  "X",   "2X", "D",  "dd", "2dd", "dw", "de",  "dW", "db",  "dB", "d$", "d0",
        "dj",  "dk",  "dG",  "dl", "dh", "d2l", "d2w", "yyp", "yyP", "2yyp", "ylp", "ywP", "y$p",
        "xp",  "ddp", "p",   "P",  "rx", "r\r", "U",  ".",   "j",   "k",  "l",   "h",  "w",  "b",
        "$",   "0",   "G",   "1G", "\"ayy", "\"ap", "\"byw", "\"bP", "d3G", "y2j", "Y",
        "dfo", "dto", "dFw", "2dfa", "ytep", "d/o\r", "d?w\r", "d}",
        // Options that change how typing goes: autoindent, the wrap margin
        // (at display column 8), line numbers.
        ":se ai\r", ":se noai\r", ":se wm=72\r", ":se wm=0\r", ":se nu\r", ":se nonu\r",
    };
    static const std::vector<std::string> typing = {"i", "a", "A", "I", "o", "O", "R"};
    if (random.below(3) == 0) return random.pick(typing) + randomTyping(random) + ESC_KEY;
    return random.pick(plain);
}

Lines randomBuffer(Random& random) {
    static const std::vector<std::string> words = {"", "a", "one", "two words", "  indented", "x y z", "tab\there"};
    Lines lines;
    for (int n = random.below(6) + 1; n > 0; --n) lines.push_back(random.pick(words));
    return lines;
}

// The list walks to its last line, the cursor is a position in it, and
// the heap is undamaged.
void expectSound(const std::string& history) {
    ASSERT_EQ(checkLineList(), nullptr) << history;
    ASSERT_TRUE(heapIsConsistent()) << history;
    ASSERT_GE(curLineNo, 0) << history;
    ASSERT_LE(curLineNo, lastLineNo) << history;
    ASSERT_EQ(curLine, walkNodes(headNode->next, curLineNo)) << history;
    ASSERT_GE(curCol, 0) << history;
    ASSERT_LE(curCol, lastIndexOf(curLine->text)) << history;
}

std::string printable(const std::string& keys) {
    std::ostringstream out;
    for (unsigned char c : keys) {
        if (c < 32) out << '^' << static_cast<char>(c + 64);
        else out << c;
    }
    return out.str();
}

std::string shown(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += "[" + printable(line) + "]";
    return text;
}

TEST(UndoProperty, EveryCommandIsUndoneAndRedone) {
    Random random(20261220);
    constexpr int SESSIONS = 16;
    constexpr int STEPS = 300;
    for (int round = 0; round < SESSIONS; ++round) {
        Lines start = randomBuffer(random);
        EditSession e(start);
        Session& s = e.session;
        std::string history = "round " + std::to_string(round) + ":";
        for (int step = 0; step < STEPS; ++step) {
            std::string command = randomCommand(random);
            history += " [" + printable(command) + "]";
            Lines before = s.lines();
            s.keys(command);
            ASSERT_FALSE(s.exited()) << history;
            Lines after = s.lines();
            expectSound(history);
            s.keys("u");
            Lines undone = s.lines();
            expectSound(history + " u");
            // xp and ddp are two changes; u takes back only the second.
            bool twoChanges = command == "xp" || command == "ddp";
            if (after != before && !twoChanges) {
                Lines belowEmpty = before;
                belowEmpty.insert(belowEmpty.begin(), "");
                // U on a small buffer first types a line break at the end
                // (which autoindent, when on, indents); that line stays.
                bool restoredWithExtraLine = command == "U" && undone.size() == before.size() + 1 &&
                                             Lines(undone.begin(), undone.end() - 1) == before &&
                                             undone.back().find_first_not_of(" \t") == std::string::npos;
                bool wholeBufferDeleted = after == Lines{""} && undone == belowEmpty;
                EXPECT_TRUE(undone == before || wholeBufferDeleted || restoredWithExtraLine)
                    << history << " u\nbefore: " << shown(before) << "\nafter: " << shown(after)
                    << "\nundone: " << shown(undone);
            }
            s.keys("u");
            ASSERT_EQ(s.lines(), after) << history << " u u";
            expectSound(history + " u u");
            // Keep the buffer small.
            if (s.lineCount() > 30) s.keys("1G15dd");
        }
    }
}

}  // namespace
}  // namespace zu::test
