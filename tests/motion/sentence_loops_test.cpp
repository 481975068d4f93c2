// The sentence motions always end: on texts where a sentence end is a run
// of closing characters (Wait..., "Stop."), and over many small generated
// texts, from every position.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "harness/session.h"
#include "linecmd/search_test_support.h"
#include "motion/line_motions.h"
#include "motion/text_objects.h"
#include "motion_test_support.h"
#include "platform/break_signal.h"
#include "platform/platform_test_hooks.h"
#include "shell/startup.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

using Lines = std::vector<std::string>;

struct Position {
    int line;
    int col;
    bool operator==(const Position&) const = default;
    auto operator<=>(const Position&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Position& p) { return out << "(" << p.line << "," << p.col << ")"; }

// A motion that would search for ever is stopped once it has looked at
// Ctrl-C this many times (once a line, and every few thousand matcher
// steps); none of the texts here needs more than a handful.
constexpr int POLL_BOUND = 2000;
int pollsLeft = 0;
void (*whenBoundReached)() = nullptr;

void boundedBreak() {
    if (pollsLeft-- > 0) {
        breakRaise();
        return;
    }
    whenBoundReached();
}

// While one exists, Ctrl-C stands pending and every look at it counts;
// past the bound, `reached` is carried out.
struct PollBound {
    explicit PollBound(void (*reached)()) {
        pollsLeft = POLL_BOUND;
        whenBoundReached = reached;
        setBreakAction(boundedBreak);
        breakRaise();
    }
    ~PollBound() {
        breakClear();
        setBreakAction([] { breakHandler(); });
    }
    PollBound(const PollBound&) = delete;
    PollBound& operator=(const PollBound&) = delete;
};

// The keys run as commands of the session; a motion that does not end is
// broken off as Ctrl-C breaks off a command, and leaves the cursor where it
// was.
void runBounded(Session& s, const std::string& keys) {
    PollBound bound([] { breakHandler(); });
    s.keys(keys);
}

TEST(SentenceMotion, EndsAfterARunOfClosingCharacters) {
    struct Case {
        Lines text;
        Position from;
        std::string keys;
        Position to;
        Lines after;  // the buffer afterwards, when the keys change it
    };
    const Lines wait = {"Wait...", "", "Next one."};
    const Lines waitAfterFirst = {"First.", "Wait...", "", "Next one."};
    const Case cases[] = {
        {wait, {2, 0}, "(", {0, 0}, {}},
        {wait, {2, 0}, "2(", {0, 0}, {}},
        {wait, {1, 0}, "(", {0, 0}, {}},
        {wait, {0, 5}, "(", {0, 0}, {}},
        {wait, {2, 5}, "(", {2, 0}, {}},
        // An operator's end in column 0 is taken whole: the N goes too.
        {wait, {2, 0}, "d(", {0, 0}, {"ext one."}},
        {wait, {2, 0}, "y(", {0, 0}, {}},
        {wait, {0, 0}, ")", {2, 0}, {}},
        {waitAfterFirst, {3, 0}, "(", {1, 0}, {}},
        {waitAfterFirst, {3, 0}, "2(", {0, 0}, {}},
        {waitAfterFirst, {3, 0}, "d(", {1, 0}, {"First.", "ext one."}},
        {waitAfterFirst, {3, 0}, "y(", {1, 0}, {}},
        {{"He said \"Stop.\")", "", "Next one."}, {2, 0}, "(", {0, 0}, {}},
        {{"First.  He said \"Stop.\")", "", "Next one."}, {2, 0}, "(", {0, 8}, {}},
        {{"First.  He said \"Stop.\")", "", "Next one."}, {2, 0}, "2(", {0, 0}, {}},
        {{"x..)", "", "Next one."}, {2, 0}, "(", {0, 0}, {}},
        {{"Go.  x..)", "", "Next one."}, {2, 0}, "(", {0, 5}, {}},
        {{"Go.  x..)", "", "Next one."}, {2, 0}, "d(", {0, 5}, {"Go.  ext one."}},
        {{"??}", "", "Next one."}, {2, 0}, "(", {0, 0}, {}},
        {{"??}", "", "Next one."}, {2, 0}, "y(", {0, 0}, {}},
        // Within one line as well.
        {{"Wait...  Go.  Now"}, {0, 14}, "(", {0, 9}, {}},
        {{"Wait...  Go.  Now"}, {0, 14}, "2(", {0, 0}, {}},
        {{"Wait...  Go.  Now"}, {0, 10}, "(", {0, 9}, {}},
        {{"Wait...  Go.  Now"}, {0, 6}, "(", {0, 0}, {}},
        {{"Wait...  Go.  Now"}, {0, 0}, ")", {0, 9}, {}},
        {{"Wait...  Go.  Now"}, {0, 0}, "2)", {0, 14}, {}},
    };
    for (const Case& c : cases) {
        Session s({"a.txt"}, {{"a.txt", joinedLines(c.text)}});
        s.keys(cursorTo(c.from.line, c.from.col));
        int bells = s.bells();
        runBounded(s, c.keys);
        const std::string what = c.keys + " from " + ::testing::PrintToString(c.from) + " in \"" + c.text[0] + "\"...";
        ASSERT_FALSE(s.exited()) << what << ": " << s.exitMessage();
        EXPECT_EQ(s.bells(), bells) << what << ": the motion failed";
        EXPECT_EQ((Position{s.cursorLine(), s.cursorColumn()}), c.to) << what;
        EXPECT_EQ(s.lines(), c.after.empty() ? c.text : c.after) << what;
    }
}

// ---- Over generated texts -------------------------------------------------

// Small texts of words, runs of sentence-ending and closing characters,
// one or two blanks between them, trailing blanks and empty lines.
Lines generatedText(std::mt19937& random) {
    static const char* const words[] = {"a", "Go", "x", "Stop", "no", "Wait"};
    static const char punctuation[] = ".!?)]\"'";
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Lines text;
    int lineCount = 1 + pick(4);
    for (int l = 0; l < lineCount; ++l) {
        std::string line;
        if (pick(5) > 0) {
            int tokens = 1 + pick(6);
            for (int t = 0; t < tokens; ++t) {
                if (pick(3) > 0) line += words[pick(6)];
                int marks = pick(4);
                for (int m = 0; m < marks; ++m) line += punctuation[pick(7)];
                if (t + 1 < tokens) line += pick(2) ? "  " : " ";
            }
            if (pick(4) == 0) line += pick(2) ? " " : "\t ";
        }
        text.push_back(line);
    }
    return text;
}

bool isTerminator(char c) { return c == '.' || c == '?' || c == '!'; }
bool isClosing(char c) { return c != '\0' && std::string(".?!)]}'\"").find(c) != std::string::npos; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Every position ( and ) may land on, by the rules of sentences: the first
// non-blank after a sentence end (on its line or a later one), the start of
// the text, and the last character of the text.
std::set<Position> sentenceStarts(const Lines& text) {
    std::set<Position> starts = {{0, 0}};
    const std::string& lastLine = text.back();
    starts.insert({static_cast<int>(text.size()) - 1, lastLine.empty() ? 0 : static_cast<int>(lastLine.size()) - 1});
    for (int l = 0; l < static_cast<int>(text.size()); ++l) {
        const std::string& line = text[l];
        int e = static_cast<int>(line.size());
        for (int b = 0; b < e; ++b) {
            if (!isTerminator(line[b])) continue;
            int i = b + 1;
            while (i < e && isClosing(line[i])) ++i;
            bool twoSpaces = i + 2 <= e && line[i] == ' ' && line[i + 1] == ' ';
            bool blanksToEnd = true;
            for (int k = i; k < e; ++k) blanksToEnd = blanksToEnd && isBlank(line[k]);
            if (!twoSpaces && !blanksToEnd) continue;
            // The first non-blank after the end.
            int sl = l, sc = i;
            while (sl < static_cast<int>(text.size())) {
                const std::string& s = text[sl];
                while (sc < static_cast<int>(s.size()) && isBlank(s[sc])) ++sc;
                if (sc < static_cast<int>(s.size())) {
                    starts.insert({sl, sc});
                    break;
                }
                ++sl;
                sc = 0;
            }
        }
    }
    return starts;
}

struct MotionRun {
    Position from;
    char cmd;
    bool ended;
    Outcome result;
    Position to;
};

struct MotionDidNotEnd {};

// Runs ( and ) from every character of the buffer on the editor's thread.
std::vector<MotionRun> motionsFromEveryPosition() {
    std::vector<MotionRun> outcomes;
    LineNode* node = headNode->next;
    for (std::int16_t l = 0; node != tailNode; ++l, node = node->next) {
        std::int16_t last = lastIndexOf(node->text);
        for (std::int16_t c = 0; c <= last; ++c) {
            for (char cmd : {'(', ')'}) {
                curLine = node;
                curLineNo = l;
                curCol = c;
                MotionRun o{{l, c}, cmd, true, Outcome::done, {-1, -1}};
                std::int16_t line = -1, col = -1;
                try {
                    PollBound bound([] { throw MotionDidNotEnd{}; });
                    o.result = sentenceTarget(cmd, 1, line, col);
                } catch (const MotionDidNotEnd&) {
                    o.ended = false;
                }
                o.to = {line, col};
                outcomes.push_back(o);
            }
        }
    }
    curLine = headNode->next;
    curLineNo = 0;
    curCol = 0;
    return outcomes;
}

TEST(SentenceMotion, AlwaysEndsOnASentenceStart) {
    std::mt19937 random(20240611);
    constexpr int TEXTS = 300;
    int failures = 0;
    for (int t = 0; t < TEXTS && failures < 10; ++t) {
        Lines text = generatedText(random);
        Session s({"a.txt"}, {{"a.txt", joinedLines(text)}});
        std::vector<MotionRun> outcomes;
        {
            EditorCall call;
            call.run(s, [&outcomes] {
                outcomes = motionsFromEveryPosition();
                return Outcome::done;
            });
        }
        ASSERT_FALSE(s.exited()) << s.exitMessage();
        const std::set<Position> starts = sentenceStarts(text);
        const Position textEnd{static_cast<int>(text.size()) - 1,
                               text.back().empty() ? 0 : static_cast<int>(text.back().size()) - 1};
        for (const MotionRun& o : outcomes) {
            std::string what = std::string(1, o.cmd) + " from " + ::testing::PrintToString(o.from) + " in " +
                               ::testing::PrintToString(text);
            bool good = o.ended;
            if (!o.ended) {
                ADD_FAILURE() << what << ": did not end";
            } else if (o.result == Outcome::failed) {
                // Only at the very ends of the text.
                Position end = o.cmd == '(' ? Position{0, 0} : textEnd;
                good = o.from == end;
                EXPECT_TRUE(good) << what << ": failed";
            } else {
                good = starts.count(o.to) && (o.cmd == '(' ? o.to < o.from : o.to > o.from);
                EXPECT_TRUE(good) << what << ": landed on " << o.to;
            }
            if (!good) ++failures;
        }
    }
}

}  // namespace
}  // namespace zu::test
