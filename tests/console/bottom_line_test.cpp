// The line editor of the message line.
#include "screen/screen_test_support.h"

namespace zu::test {
namespace {

using BottomLineTest = ScreenTest;

// Each case covers the whole path of a line: what lands in the buffer, what the message line shows
// and how many keys are consumed. Stored and shown differ for control keys, which take one byte
// but show as a caret pair, so "a", Esc is two bytes and three cells.
TEST_F(BottomLineTest, KeysAreStoredShownErasedAndQuoted) {
    struct Case {
        const char* what;
        std::string keys;
        // The index of the last stored byte, one less than the length: "set ai" gives 5, and a
        // Return at once gives -1.
        int result;
        std::string stored;
        std::string shown;      // the message line afterwards
        // Counts the ending Return and the erased keys too: "abc", Backspace, "d", Return is 6.
        std::size_t keysRead;
    };
    const Case cases[] = {
        {"Return at once", "\r", -1, "", ":", 1},
        {"plain text", "set ai\r", 5, "set ai", ":set ai", 7},
        {"Backspace erases", "abc\bd\r", 2, "abd", ":abd", 6},
        {"DEL erases", "abc\x7f\x7f" "d\r", 1, "ad", ":ad", 7},
        {"Esc is stored like any key", "a\x1b\r", 1, "a\x1b", ":a^[", 3},
        {"^V stores Return and goes on", "x\x16\ry\r", 2, "x\ry", ":x^My", 5},
        {"^V stores a Backspace", "\x16\b\r", 0, "\b", ":^H", 3},
        {"an extended key arrives as # and its code", std::string("\0H\r", 3), 1, "#H", ":#H", 3},
        {"high bytes are stored as they are", "\xe9\r", 0, "\xe9", ":\xe9", 2},
    };
    for (const Case& c : cases) {
        freshEditor(0x07);
        ScriptedKeys::set(c.keys + "never read");
        char buf[BOTTOM_INPUT_KEYS];
        // Without a terminator written by the editor, the string read back below would run on into
        // the question marks.
        std::memset(buf, '?', sizeof buf);
        BottomLineInput input = readBottomLine(':', buf);
        EXPECT_FALSE(input.abandoned) << c.what;
        EXPECT_EQ(input.lastIndex, c.result) << c.what;
        EXPECT_EQ(std::string(buf), c.stored) << c.what;
        EXPECT_EQ(row(24), c.shown) << c.what;
        EXPECT_EQ(ScriptedKeys::position, c.keysRead) << c.what;
    }
}

// Two Backspaces empty "ab" and the third abandons. The Return queued behind the keys must stay
// unread, so the position equals the length of the keys alone.
TEST_F(BottomLineTest, BackspaceOnAnEmptyLineAbandonsAndReturnsToTheText) {
    for (const char* keys : {"\b", "ab\b\b\b", "\x7f"}) {
        freshEditor(0x07);
        buildBuffer({"some text"});
        showFrom(0);
        place(0, 6);
        ScriptedKeys::set(std::string(keys) + "\r");
        char buf[BOTTOM_INPUT_KEYS];
        EXPECT_TRUE(readBottomLine('/', buf).abandoned) << keys;
        EXPECT_EQ(ScriptedKeys::position, std::strlen(keys)) << keys;
        // The column comes first here, while place above takes the row first.
        EXPECT_EQ(screenCursor(), std::make_pair(6, 0)) << keys;
    }
}

// The limit counts keys read, not characters held: "ab", Backspace and 77 more make 80 keys. The
// last case never erases on an empty line, so only the count can abandon it.
TEST_F(BottomLineTest, EightyKeystrokesWithoutReturnAbandonEvenWithErasures) {
    struct Case {
        const char* what;
        std::string keys;
    };
    const Case cases[] = {
        {"eighty characters", std::string(80, 'k')},
        {"erasures count too", "ab\b" + std::string(77, 'k')},
        {"typing and erasing", [] {
             std::string keys;
             for (int i = 0; i < 40; ++i) keys += "k\b";
             return keys;
         }()},
    };
    for (const Case& c : cases) {
        freshEditor(0x07);
        ASSERT_EQ(c.keys.size(), 80u);
        ScriptedKeys::set(c.keys + "\r");
        char buf[BOTTOM_INPUT_KEYS];
        EXPECT_TRUE(readBottomLine(':', buf).abandoned) << c.what;
        EXPECT_EQ(ScriptedKeys::position, 80u) << c.what;  // the Return after them is not read
        EXPECT_EQ(screenGrid.cursorRow, 24) << c.what;
    }
}

// The longest line that can be accepted: 79 characters and the Return make exactly 80 keys.
TEST_F(BottomLineTest, SeventyNineCharactersFit) {
    ScriptedKeys::set(std::string(79, 'k') + "\r");
    char buf[BOTTOM_INPUT_KEYS];
    EXPECT_EQ(readBottomLine(':', buf).lastIndex, 78);
    EXPECT_EQ(std::string(buf), std::string(79, 'k'));
}

// A prompt of 0 starts the input at the cursor, so the answer lands in column 12, right behind the
// question.
TEST_F(BottomLineTest, WithoutAPromptTheLineIsNotCleared) {
    conGoto(0, 24);
    conPutString("Substitute? ");
    ScriptedKeys::set("y\r");
    char buf[BOTTOM_INPUT_KEYS];
    EXPECT_EQ(readBottomLine(0, buf).lastIndex, 0);
    EXPECT_EQ(row(24), "Substitute? y");
    EXPECT_STREQ(buf, "y");
}

}  // namespace
}  // namespace zu::test
