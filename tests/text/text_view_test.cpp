// Stepping through a line by units: whole characters with their marks in
// the character view, bytes in the byte view; and the view a file gives
// its buffer.
#include "harness/character_tables.h"
#include <cstdlib>

#include "platform/character_set.h"
#include "text/text_view.h"
#include "text_test_support.h"

namespace zu::test {
namespace {

// Checks how an index moves through a line by units, and which view a buffer takes from its file.
// The stepping functions take no view argument but follow the global bufferView, so the fixture
// sets the character view before each test and the byte view after it. The two walkers collect
// unit starts from opposite ends, so that one expected list can check both directions.
class TextViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        charactersDrawn = tables.taken();
        bufferView = TextView::characters;
    }
    void TearDown() override {
        charactersDrawn = false;
        bufferView = TextView::bytes;
    }
    // Built before SetUp, which asks it whether the tables were taken, and destroyed after
    // TearDown, when charactersDrawn is already false.
    Utf8CharacterTables tables;
    // The unit starts of a line, found forward and backward.
    static std::vector<int> startsForward(const std::string& line) {
        std::vector<int> starts;
        // Only the newline ends this walk, so every line passed in must have one.
        for (int at = 0; line[at] != '\n'; at = nextUnitIndex(line.c_str(), at)) starts.push_back(at);
        return starts;
    }
    static std::vector<int> startsBackward(const std::string& line) {
        std::vector<int> starts;
        // Begins at the newline's own index and stops at the negative result that means no unit
        // lies before. For "abc\n" it goes from 3 to 2, 1 and 0.
        for (int at = previousUnitIndex(line.c_str(), static_cast<int>(line.size()) - 1); at >= 0;
             at = previousUnitIndex(line.c_str(), at))
            starts.insert(starts.begin(), at);
        return starts;
    }
};

TEST_F(TextViewTest, UnitsAreWholeCharactersWithTheirMarks) {
    ASSERT_TRUE(charactersDrawn);
    struct Case {
        const char* what;
        std::string line;
        std::vector<int> starts;
    };
    // One byte of e and ten marks of two bytes put x at byte 21. The e keeps five marks, 11 bytes,
    // since a sixth would make 13; the other five marks start at 11, 13, 15, 17 and 19.
    const std::string twentyMarks = [] {
        std::string s = "e";
        for (int i = 0; i < 10; ++i) s += "\u0301";  // 2 bytes each
        return s + "x\n";
    }();
    const Case cases[] = {
        {"ASCII", "abc\n", {0, 1, 2}},
        {"2-, 3- and 4-byte characters", "\u00e9\u20ac\U0001F600z\n", {0, 2, 5, 9}},
        {"marks join their letter", "e\u0301\u0302a\n", {0, 5}},
        {"a mark with nothing before it is a unit", "\u0301a\n", {0, 2}},
        {"bytes of no character are one each", "a\xff\x80\xc3z\n", {0, 1, 2, 3, 4}},
        {"a control byte stands alone, a mark after it too", "\x01\u0301\n", {0, 1}},
        // A letter takes marks as far as a cell holds them (12 bytes): then
        // each further mark is a unit of its own.
        {"more marks than a cell holds", twentyMarks, {0, 11, 13, 15, 17, 19, 21}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startsForward(c.line), c.starts) << c.what;
        EXPECT_EQ(startsBackward(c.line), c.starts) << c.what;
        for (int index = 0; c.line[index] != '\n'; ++index) {
            int start = 0;
            // The starts ascend, so the last one not past index is the unit holding that byte. In
            // the second case byte 4 lies inside the character that starts at 2.
            for (int s : c.starts)
                if (s <= index) start = s;
            EXPECT_EQ(unitStartIndex(c.line.c_str(), index), start) << c.what << ", byte " << index;
        }
    }
}

TEST_F(TextViewTest, CountedStepsStopAtTheEnds) {
    const char* line = "\u00e9a\u65e5\n";  // units at 0, 2, 3; the end at 6
    EXPECT_EQ(unitsFrom(line, 0, 2), 3);
    // The newline's index can be reached as the end of the line; one step more gives -1, as does
    // stepping back past the first unit.
    EXPECT_EQ(unitsFrom(line, 0, 3), 6);
    EXPECT_EQ(unitsFrom(line, 0, 4), -1);
    EXPECT_EQ(unitsFrom(line, 6, -3), 0);
    EXPECT_EQ(unitsFrom(line, 3, -3), -1);
    EXPECT_EQ(lastIndexOf(line), 3);
}

TEST_F(TextViewTest, TheByteViewStepsOneByteAtATime) {
    bufferView = TextView::bytes;
    const std::string line = "\u00e9\u65e5\n";
    EXPECT_EQ(startsForward(line), (std::vector<int>{0, 1, 2, 3, 4}));
    // Byte 3 is inside the second character, so the character view would answer 2 here.
    EXPECT_EQ(unitStartIndex(line.c_str(), 3), 3);
    EXPECT_EQ(lastIndexOf(line.c_str()), 4);
}

TEST_F(TextViewTest, AFileGivesItsBufferAView) {
    struct Case {
        bool drawn;
        bool valid;
        TextView view;
        const char* label;
    };
    const Case cases[] = {
        {true, true, TextView::characters, " [UTF-8]"},
        {true, false, TextView::bytes, " [CP437]"},
        {false, true, TextView::bytes, ""},
        {false, false, TextView::bytes, ""},
    };
    for (const Case& c : cases) {
        // Set before takeFileView because the view depends on it: valid text gets the character
        // view only when characters are drawn.
        charactersDrawn = c.drawn;
        takeFileView(c.valid);
        EXPECT_EQ(bufferView, c.view) << c.drawn << c.valid;
        EXPECT_STREQ(bufferViewLabel(), c.label) << c.drawn << c.valid;
        // A new file has no text to judge, so the second row still expects characters although the
        // file just taken fell back to bytes.
        EXPECT_EQ(newFileView(), c.drawn ? TextView::characters : TextView::bytes);
    }
}

}  // namespace
}  // namespace zu::test
