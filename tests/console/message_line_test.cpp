// Messages and their code bytes, joining pieces, the waits for Return and
// the indicators of the message line.
#include "platform/platform_test_hooks.h"
#include "screen/screen_test_support.h"

namespace zu::test {
namespace {

using MessageLineTest = ScreenTest;

// Each case writes one extra character after the text, so both the attribute of the text and the
// one left in force can be read from the grid. "Pattern not found" fills columns 0 to 16 in 0x70,
// and the "!" at column 17 shows 0x07 because the trailing code took effect.
TEST_F(MessageLineTest, CodeBytesSelectTheAttributeOfTheTextAndAfterIt) {
    struct Case {
        const char* what;
        std::vector<const char*> pieces;
        std::string shown;
        std::uint8_t textAttr;
        std::uint8_t afterAttr;  // of a character written next
    };
    // Only a code at the very start or the very end acts as one; the last case expects the middle
    // code as an ordinary character. Its expected text is split in two literals because the "b"
    // would otherwise be read as part of the hexadecimal escape.
    const Case cases[] = {
        {"highlighted, then normal", {CODE_HIGHLIGHT "Pattern not found" CODE_NORMAL}, "Pattern not found", 0x70, 0x07},
        {"plain text keeps the attribute in force", {"plain"}, "plain", 0x70, 0x70},
        {"leading code only", {CODE_HIGHLIGHT "open"}, "open", 0x70, 0x70},
        {"trailing code only", {"closed" CODE_NORMAL}, "closed", 0x70, 0x07},
        {"blinking from pieces", {CODE_BLINK "Reading \"", "a.txt", "\"" CODE_NORMAL}, "Reading \"a.txt\"", 0x87, 0x07},
        {"highlighted blinking", {CODE_HIGHLIGHT_BLINK "Wait" CODE_NORMAL}, "Wait", 0xF0, 0x07},
        {"a code in the middle is shown", {CODE_HIGHLIGHT "a" CODE_HIGHLIGHT "b" CODE_NORMAL}, "a\x02" "b", 0x70, 0x07},
    };
    for (const Case& c : cases) {
        freshEditor(0x07);
        // This differs from the 0x07 of the fresh editor, so the plain case can tell an untouched
        // attribute from one reset to normal.
        conSetAttribute(MSG_HIGHLIGHT);  // in force before the text
        conGoto(0, 5);
        const auto& p = c.pieces;
        auto piece = [&](std::size_t i) { return i < p.size() ? p[i] : nullptr; };
        showText(piece(0), piece(1), piece(2));  // a null piece ends the list
        conPutChar('!');
        EXPECT_EQ(row(5), c.shown + "!") << c.what;
        EXPECT_EQ(attr(0, 5), c.textAttr) << c.what;
        // Checking the last character as well as the first shows that the attribute holds across
        // the joins between pieces.
        EXPECT_EQ(attr(static_cast<int>(c.shown.size()) - 1, 5), c.textAttr) << c.what;
        EXPECT_EQ(attr(static_cast<int>(c.shown.size()), 5), c.afterAttr) << c.what;
    }
}

TEST_F(MessageLineTest, ShowTextTakesItsPiecesUpToTheFirstNull) {
    conGoto(0, 1);
    showText("one", "two", "three");
    conGoto(0, 2);
    showText("one", nullptr, "three");
    conGoto(0, 3);
    showText("1", "2", "3", "4", "5", "6");
    EXPECT_EQ(row(1), "onetwothree");
    EXPECT_EQ(row(2), "one");
    EXPECT_EQ(row(3), "123456");
}

// The three pieces come to 302 bytes, so the closing code lies far beyond the cut and must take
// effect all the same. Otherwise whatever is written next would stay highlighted.
TEST_F(MessageLineTest, LongMessagesAreCutAtTheBufferAndStillCloseTheHighlight) {
    const std::string hundred(100, 'x');
    const std::string opening = CODE_HIGHLIGHT + hundred;
    const std::string closing = hundred + CODE_NORMAL;
    conGoto(0, 0);
    showText(opening.c_str(), hundred.c_str(), closing.c_str());
    conPutChar('!');
    // The buffer keeps 159 bytes: the two code bytes and 157 characters.
    EXPECT_EQ(row(0), std::string(80, 'x'));
    // 157 characters fill row 0 with 80 and leave 77 for row 1, which puts the "!" at column 77.
    EXPECT_EQ(row(1), std::string(77, 'x') + "!");
    EXPECT_EQ(attr(76, 1), 0x70);
    EXPECT_EQ(attr(77, 1), 0x07);
}

TEST_F(MessageLineTest, JoinPiecesUsesOneSharedBufferOrTheCallersAndCuts) {
    char* first = joinPieces(nullptr, "a", "b", "c");
    EXPECT_STREQ(first, "abc");
    char* second = joinPieces(nullptr, "x", "y", nullptr, "never");
    EXPECT_EQ(second, first);  // the next call overwrites the shared buffer
    // The earlier pointer now reads the later text, so a caller that needs a result beyond the
    // next call must copy it or pass its own buffer.
    EXPECT_STREQ(first, "xy");

    // The call takes no length, so a caller's buffer is given the full size that the join may
    // fill.
    char own[JOIN_BUFFER_SIZE];
    EXPECT_EQ(joinPieces(own, "1", "2", "3", "4", "5", "6"), own);
    EXPECT_STREQ(own, "123456");
    // A piece that is the destination itself appends to it.
    joinPieces(own, own, "7");
    EXPECT_STREQ(own, "1234567");

    const std::string piece(200, 'p');
    char* cut = joinPieces(nullptr, piece.c_str(), piece.c_str());
    // 400 bytes go in, and the cut leaves room for the terminating zero.
    EXPECT_EQ(std::strlen(cut), static_cast<std::size_t>(JOIN_BUFFER_SIZE - 1));
}

TEST_F(MessageLineTest, ShowMessageClearsTheLineAndReturnsToTheText) {
    buildBuffer({"some text"});
    showFrom(0);
    place(0, 5);
    conGoto(0, 24);
    // A nearly full line makes any remainder visible when the much shorter message replaces it.
    conPutString(std::string(79, 'o').c_str());
    showMessage(CODE_HIGHLIGHT "short" CODE_NORMAL);
    EXPECT_EQ(row(24), "short");
    EXPECT_EQ(attr(40, 24), 0x07);
    // The pair is column then row, while place takes line then column.
    EXPECT_EQ(screenCursor(), std::make_pair(5, 0));

    screenState = SCREEN_SUPPRESSED;
    GridCells before = snapshot();
    showMessage(CODE_HIGHLIGHT "silent" CODE_NORMAL);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(MessageLineTest, WaitForReturnIgnoresOtherKeysAndRedrawsUnlessAskedNotTo) {
    struct Case {
        int n;
        const char* prompt;
        bool redraws;
    };
    // Of these values, 0 and 2 redraw the text afterwards, while 1 and -1 leave the screen alone;
    // -1 also selects the other prompt.
    const Case cases[] = {
        {0, "Press return to continue", true},
        {2, "Press return to continue", true},
        {1, "Press return to continue", false},
        {-1, "More -- press return", false},
    };
    for (const Case& c : cases) {
        freshEditor(0x07);
        buildBuffer(numberedLines(30));
        showFrom(0);
        scribble('#');
        // The line feed does not count as Return: the wait reads seven keys, ending with the
        // carriage return, and leaves "z" unread.
        ScriptedKeys::set("x \x1b\n#H\rz");
        waitForReturn(c.n);
        EXPECT_EQ(ScriptedKeys::position, 7u) << c.n;  // up to and including the Return
        ASSERT_FALSE(ScriptedKeys::cursorAtRead.empty());
        // While waiting the cursor stood just after the prompt.
        EXPECT_EQ(ScriptedKeys::cursorAtRead.front(),
                  std::make_pair(static_cast<int>(std::strlen(c.prompt)), 24))
            << c.n;
        if (c.redraws) {
            EXPECT_EQ(row(0), "line 1") << c.n;
            EXPECT_EQ(row(24), "") << c.n;
        } else {
            EXPECT_EQ(row(0), std::string(80, '#')) << c.n;
            EXPECT_EQ(row(24), c.prompt) << c.n;
        }
    }
}

// Suppressing output must not skip the wait, or the keys meant for it would be taken as later
// input.
TEST_F(MessageLineTest, WaitForReturnOnASilencedScreenStillWaits) {
    buildBuffer(numberedLines(3));
    showFrom(0);
    screenState = SCREEN_SUPPRESSED;
    GridCells before = snapshot();
    ScriptedKeys::set("ab\rc");
    waitForReturn(0);
    EXPECT_EQ(ScriptedKeys::position, 3u);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(MessageLineTest, HeapNoticeWaitsForReturnAndGoesBackToTheText) {
    buildBuffer({"text"});
    showFrom(0);
    place(0, 3);
    ScriptedKeys::set("q\r");
    heapWaitNotice();
    EXPECT_EQ(ScriptedKeys::position, 2u);
    EXPECT_EQ(row(24), "Not enough heap available -- Hit Return to continue --");
    EXPECT_EQ(attr(0, 24), 0x70);
    EXPECT_EQ(screenCursor(), std::make_pair(3, 0));
}

TEST_F(MessageLineTest, WaitAndInputModeIndicators) {
    buildBuffer({"text"});
    showFrom(0);
    place(0, 2);
    showWait();
    EXPECT_EQ(row(24), "Wait");
    EXPECT_EQ(attr(0, 24), 0xF0);
    EXPECT_EQ(attr(4, 24), 0x07);
    // The wait indicator leaves the cursor behind its text, whereas the input mode indicator below
    // puts it back in the text.
    EXPECT_EQ(screenCursor(), std::make_pair(4, 24));

    clearMessageLine();
    showInputMode();
    EXPECT_EQ(row(24), std::string(69, ' ') + "Input Mode");
    EXPECT_EQ(attr(69, 24), 0x70);
    EXPECT_EQ(screenCursor(), std::make_pair(2, 0));

    clearMessageLine();
    showmode = false;
    showInputMode();
    EXPECT_EQ(row(24), "");
}

TEST_F(MessageLineTest, CentrePadLeavesRoomForTheVersionLines) {
    struct Case {
        std::size_t length;
        int blanks;
    };
    // The blanks are half of what the title leaves of 64 columns, rounded up: 11 leaves 53 and
    // gives 27, 63 leaves 1 and gives 1. Titles of 64 or more get none.
    const Case cases[] = {{10, 27}, {11, 27}, {63, 1}, {64, 0}, {70, 0}};
    for (const Case& c : cases) {
        // Starting at column 0 makes the cursor column afterwards equal to the number of blanks
        // written.
        conGoto(0, 3);
        conClearToEol();
        centrePad(std::string(c.length, 't').c_str());
        EXPECT_EQ(screenGrid.cursorCol, c.blanks) << c.length;
    }
}

TEST_F(MessageLineTest, AbortClearsTheMessageLineAndLeavesWithTheMessage) {
    conGoto(0, 24);
    conPutString("old");
    try {
        abortWithMessage(CODE_HIGHLIGHT "Heap memory exhuasted" CODE_NORMAL);
        ADD_FAILURE() << "abortWithMessage returned";
    } catch (const ProgramExited& exited) {
        EXPECT_EQ(exited.code, 0);
        // The exit message still carries its code bytes; they are interpreted only when it is
        // shown, as the row checked below has the bare text.
        EXPECT_EQ(exited.message, CODE_HIGHLIGHT "Heap memory exhuasted" CODE_NORMAL);
    }
    // The console's end moved everything up a row; the old message did not
    // stay above the exit message.
    EXPECT_EQ(row(23), "");
    EXPECT_EQ(row(24), "Heap memory exhuasted");
}

}  // namespace
}  // namespace zu::test
