// Filling and centring: how fill and rfill gather words into lines within
// the right margin and keep paragraph boundaries, and where ce puts a line.
// The lines to fill stand between two lines on each side that the command
// leaves alone, so the text around a fill is seen to stay as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "edit/fill.h"
#include "edit_test_support.h"
#include "harness/session.h"
#include "text/line_list.h"

namespace zu::test {
namespace {

Lines framed(const Lines& middle) {
    Lines lines{"top1", "top2"};
    lines.insert(lines.end(), middle.begin(), middle.end());
    lines.push_back("end1");
    lines.push_back("end2");
    return lines;
}

// The fill command over the framed lines, with the cursor on the first
// of them (its indent is the one used).
std::string fillKeys(const std::string& command, std::size_t count, const std::string& setup = "") {
    return setup + "3G:3," + std::to_string(2 + count) + command + "\r";
}

// The fill's measure of a line: tabs to the next stop of 8, control
// characters taking no cell.
int cells(const std::string& text) {
    int n = 0;
    for (char c : text) {
        if (c == '\t') n = (n / 8 + 1) * 8;
        else if (static_cast<unsigned char>(c) >= 32) ++n;
    }
    return n;
}

struct FillCase {
    const char* name;
    std::string command;  // fill or rfill
    std::string setup;    // keys before it (options)
    Lines before;
    Lines after;
};

TEST(Fill, GathersWordsIntoLinesWithinTheMargin) {
    const std::string w10 = "abcdefghij";
    const std::string fifty4 = w10 + " " + w10 + " " + w10 + " " + w10 + " " + w10;
    const std::string seventy = fifty4 + " abcdefghijklmno";
    ASSERT_EQ(seventy.size(), 70u);
    const std::string long75(75, 'q');
    const std::vector<FillCase> cases = {
        {"a sentence end gets two blanks", "fill", "", {"one.", "two", "three"}, {"one.  two three"}},
        {"closing characters after the end", "fill", "", {"(end.)", "said \"so!\"", "x"},
         {"(end.)  said \"so!\"  x"}},
        {"no end before the closing characters", "fill", "", {"e.g", "(x)", "y"}, {"e.g (x) y"}},
        // Blanks between the lines go; the cursor line's indent stays, and so do
        // the blanks that end the last line.
        {"blanks between the lines go", "fill", "", {"  one   ", "\ttwo\t", "three  "}, {"  one two three  "}},
        {"a full line stays whole", "fill", "", {seventy, "x"}, {seventy, "x"}},
        {"one more character breaks it", "fill", "", {seventy + "j", "x"},
         {fifty4, "abcdefghijklmnoj x"}},
        {"a blank line separates the parts", "fill", "", {"a b", "c", "", "d", "e"}, {"a b c", "", "d e"}},
        {"a line starting with a full stop passes through", "fill", "", {"a", ".PP  x", "  b"},
         {"a", ".PP  x", "b"}},
        {"a first word too wide passes through", "fill", "", {"a", "  " + long75 + "  b", "c"},
         {"a", "  " + long75 + "  b", "c"}},
        {"a later word too wide stands alone", "fill", "", {"a " + long75 + " b"}, {"a", long75, "b"}},
        {"the cursor line's indent begins every line", "fill", "",
         {"    one two", "three", "\tfour " + w10 + " " + w10 + " " + w10 + " " + w10 + " " + w10 + " " + w10},
         {"    one two three four " + w10 + " " + w10 + " " + w10 + " " + w10, "    " + w10 + " " + w10}},
        {"rmar sets the width", "fill", ":se rmar=25\r", {w10 + " " + w10 + " " + w10 + " x"},
         {w10 + " " + w10, w10 + " x"}},
        {"control characters take no cell", "fill", ":se rmar=25\r",
         {"\x01\x01\x01\x01\x01\x01" + w10 + " " + w10 + " ab"}, {"\x01\x01\x01\x01\x01\x01" + w10 + " " + w10 + " ab"}},
        {"tabs take their cells", "fill", ":se rmar=25\r", {"a\tb\tc\tdd", "e"}, {"a\tb\tc", "dd e"}},
        {"the line-number margin is not counted", "fill", ":se nu\r", {seventy, "x"}, {seventy, "x"}},
        {"rfill breaks after every sentence end", "rfill", "",
         {"First one.  Second one is", "here.  Third.", "Fourth"}, {"First one.", "Second one is here.", "Third.", "Fourth"}},
        {"rfill: one blank is no sentence end", "rfill", "", {"Mr. Smith is here", "today"}, {"Mr. Smith is here today"}},
        {"rfill: a sentence end beyond the margin", "rfill", ":se rmar=25\r",
         {w10 + " " + w10 + " " + "abc.  d"}, {w10 + " " + w10, "abc.", "d"}},
    };
    for (const FillCase& c : cases) {
        EditSession e(framed(c.before));
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter(fillKeys(c.command, c.before.size(), c.setup)), 0) << c.name;
        EXPECT_EQ(s.lines(), framed(c.after)) << c.name;
        EXPECT_EQ(unnamedRegister->lineCount, static_cast<int>(c.before.size())) << c.name;
        EXPECT_TRUE(modifiedFlag) << c.name;
        s.keys("u");
        EXPECT_EQ(s.lines(), framed(c.before)) << c.name << ": u";
        s.keys("u");
        EXPECT_EQ(s.lines(), framed(c.after)) << c.name << ": u u";
    }
}

// Over a long text of words of every length, the fill keeps every word in
// order, no line reaches past the margin unless it is one word, and no
// line is broken before it had to be.
TEST(Fill, NoLineWiderThanTheMarginNorBrokenEarly) {
    for (int rmar : {20, 37, 70, 160}) {
        std::vector<std::string> words;
        Lines text;
        std::string line;
        for (int i = 0; i < 400; ++i) {
            std::string word(static_cast<std::size_t>((i * 7) % 13 + 1 + (i % 50 == 5 ? 30 : 0)), 'a' + i % 26);
            words.push_back(word);
            line += (line.empty() ? "" : " ") + word;
            if (i % 9 == 8) {
                text.push_back(line);
                line.clear();
            }
        }
        text.push_back(line);
        EditSession e(framed(text));
        Session& s = e.session;
        s.keys(":se rmar=" + std::to_string(rmar) + "\r" + fillKeys("fill", text.size()));
        Lines all = s.lines();
        Lines filled(all.begin() + 2, all.end() - 2);
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < filled.size(); ++i) {
            std::istringstream in(filled[i]);
            std::vector<std::string> lineWords;
            for (std::string w; in >> w;) lineWords.push_back(w);
            ASSERT_FALSE(lineWords.empty()) << rmar << ": line " << i;
            EXPECT_TRUE(cells(filled[i]) <= rmar || lineWords.size() == 1) << rmar << ": " << filled[i];
            EXPECT_EQ(filled[i].find("  "), std::string::npos) << rmar << ": " << filled[i];
            if (i > 0) {
                // The first word here would not have fitted on the line before.
                EXPECT_GT(cells(filled[i - 1]) + 1 + static_cast<int>(lineWords[0].size()), rmar)
                    << rmar << ": " << filled[i - 1] << " | " << filled[i];
            }
            seen.insert(seen.end(), lineWords.begin(), lineWords.end());
        }
        EXPECT_EQ(seen, words) << rmar;
    }
}

// Words of characters that take no cell never reach the margin; the line
// they gather into still ends where a line can hold it, every word kept.
TEST(Fill, WordsThatTakeNoCellStillMakeLinesALineCanHold) {
    const std::string word = "\a\a\a\a\a\a\x01";
    Lines text(120, word);
    EditSession e(text);
    Session& s = e.session;
    s.keys(":fillp\r");
    std::size_t words = 0;
    for (const std::string& line : s.lines()) {
        EXPECT_LE(line.size(), static_cast<std::size_t>(LAST_REAL_COLUMN)) << line.size();
        std::istringstream in(line);
        for (std::string w; in >> w;) {
            EXPECT_EQ(w, word);
            ++words;
        }
    }
    EXPECT_EQ(words, text.size());
    // Every line keeps its line end, so the lines can be put again whole.
    s.keys("yGP");
    for (LineNode* node = headNode->next; node != tailNode; node = node->next) {
        const std::size_t n = std::strlen(node->text);
        ASSERT_GT(n, 0u);
        EXPECT_EQ(node->text[n - 1], '\n');
    }
}

// Words that take no cell joined by blanks that do: the line reaches the
// margin by its blanks only once it is longer than a line can be, and the
// cut by width alone would leave it so; puts of what the fills made then
// met a line without its end.
TEST(Fill, ACutByWidthStillGivesALineALineCanHold) {
    Session s({"f.txt"}, {{"f.txt", "\a\a\a\a\a\a\x01"}});
    s.keys("\r");
    for (const char* keys : {":%lo\r", "P", "P", ":fillp\r", "P", "P", "P", ":fillp\r", "P", ":fillp\r", "P", "P",
                             ":fillp\r", ":fillp\r", "P", "<<", "P"}) {
        s.keys(keys);
        for (LineNode* node = headNode->next; node != tailNode; node = node->next) {
            const std::size_t n = std::strlen(node->text);
            ASSERT_TRUE(n > 0 && node->text[n - 1] == '\n') << "after " << keys;
            ASSERT_LE(n, static_cast<std::size_t>(LAST_REAL_COLUMN) + 1) << "after " << keys;
        }
    }
}

TEST(Fill, TheMarginsMustLeaveRoom) {
    struct Case {
        const char* name;
        std::string setup;
        std::string cursorLine;
        bool fills;
    };
    const std::vector<Case> cases = {
        {"rmar 15", ":se rmar=15\r", "one", false},
        {"rmar 20 leaves exactly enough", ":se rmar=20\r", "one", true},
        {"the indent counts by its characters", ":se rmar=25\r", "      one", false},
        {"the number margin adds to rmar", ":se rmar=15\r:se nu\r", "one", true},
    };
    for (const Case& c : cases) {
        const Lines before = framed({c.cursorLine, "two"});
        EditSession e(before);
        Session& s = e.session;
        int bells = e.bellsAfter(fillKeys("fill", 2, c.setup));
        if (c.fills) {
            EXPECT_EQ(bells, 0) << c.name;
            EXPECT_EQ(s.line(2), c.cursorLine + " two") << c.name;
        } else {
            EXPECT_EQ(bells, 1) << c.name;
            EXPECT_EQ(s.messageLine(), "rmar-leftmargin < 20 not allowed") << c.name;
            EXPECT_EQ(s.lines(), before) << c.name;
        }
    }
}

TEST(Centre, PutsTheLineAroundTheCentreColumn) {
    struct Case {
        const char* name;
        std::string setup;
        std::string before;
        std::string after;
    };
    const std::string long78(78, 'x');
    const std::vector<Case> cases = {
        {"abc on column 40", "", "abc", std::string(38, ' ') + "abc"},
        {"blanks around it go first", "", "\t  abc  \t", std::string(38, ' ') + "abc"},
        {"an even length", "", "abcd", std::string(37, ' ') + "abcd"},
        {"option ctr", ":se ctr=10\r", "abc", std::string(8, ' ') + "abc"},
        {"control characters are not counted", "", "a\x01" "bc", std::string(38, ' ') + "a\x01" "bc"},
        // A centre left of half the line puts it at the margin, no further.
        {"a centre too far left", ":se ctr=3\r", "  " + std::string(70, 'y'), std::string(70, 'y')},
        {"an empty line stays empty", "", "", ""},
        {"a line of blanks becomes empty", "", "   \t", ""},
        {"78 characters are centred", "", long78, long78},
        {"79 characters are only stripped", "", "  " + long78 + "z ", long78 + "z"},
    };
    for (const Case& c : cases) {
        EditSession e({"top", c.before, "end"});
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter(c.setup + "2G:ce\r"), 0) << c.name;
        EXPECT_EQ(s.line(1), c.after) << c.name;
        EXPECT_EQ(s.line(0), "top") << c.name;
        EXPECT_EQ(s.line(2), "end") << c.name;
    }
}

// A centred cursor line that comes to take two rows pushes the lines below
// it down on the screen, as it does in the buffer; one that comes back to
// one row brings them up again.
TEST(Centre, ALineThatChangesItsRowsMovesTheLinesBelow) {
    EditSession e({"top", std::string(70, 'y'), "end"});
    Session& s = e.session;
    // A screen row without the blanks that fill it out.
    auto row = [&s](int r) {
        std::string text = s.row(r);
        return text.erase(text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(e.bellsAfter(":se ctr=70\r2G:ce\r"), 0);
    const std::string centred = s.line(1);
    ASSERT_GT(centred.size(), 80u);
    ASSERT_EQ(centred.find_first_not_of(' '), centred.size() - 70);
    EXPECT_EQ(row(0), "top");
    EXPECT_EQ(row(1), centred.substr(0, 80));
    EXPECT_EQ(row(2), centred.substr(80));
    EXPECT_EQ(row(3), "end");
    EXPECT_EQ(e.bellsAfter(":se ctr=40\r:ce\r"), 0);
    ASSERT_LT(s.line(1).size(), 80u);
    EXPECT_EQ(row(1), s.line(1));
    EXPECT_EQ(row(2), "end");
}

}  // namespace
}  // namespace zu::test
