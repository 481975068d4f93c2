// How the editor shows an error of the pattern engine: highlighted on the
// message line, once, where the command is abandoned, the cursor back on
// the text; nothing at all while the screen is suppressed.
#include "console/message_line.h"
#include "regex/regex_test_support.h"
#include "search/pattern_dialect.h"

namespace zu::test {
namespace {

using PatternErrorReport = RegexTest;

PatternError errorOf(const std::string& pattern) {
    try {
        compile(pattern);
    } catch (const PatternError& error) {
        return error;
    }
    ADD_FAILURE() << pattern << " compiled";
    return {};
}

TEST_F(PatternErrorReport, TheMessageIsHighlightedAndTheCursorGoesBackToTheText) {
    cursorRow = 5;
    cursorScreenCol = 7;
    conGoto(30, 12);
    PatternError error = errorOf("[abc");
    showPatternError(error);
    EXPECT_EQ(messageLine(), "unmatched []");
    EXPECT_EQ(messageAttribute(0), 0x70);
    EXPECT_EQ(messageAttribute(11), 0x70);
    EXPECT_EQ(messageAttribute(12), 0x07);
    EXPECT_EQ(screenGrid.cursorCol, 7);
    EXPECT_EQ(screenGrid.cursorRow, 5);
}

TEST_F(PatternErrorReport, NothingChangesOnTheScreenWhileItIsSuppressed) {
    cursorRow = 3;
    cursorScreenCol = 2;
    conGoto(30, 12);
    screenState = SCREEN_SUPPRESSED;
    PatternError error = errorOf("a**");
    showPatternError(error);
    EXPECT_TRUE(error.shown);
    EXPECT_EQ(messageLine(), "");
    EXPECT_EQ(screenGrid.cursorCol, 30);
    EXPECT_EQ(screenGrid.cursorRow, 12);
}

TEST_F(PatternErrorReport, AnErrorIsShownOnlyOnce) {
    PatternError error = errorOf("a**");
    showPatternError(error);
    EXPECT_TRUE(error.shown);
    clearMessageLine();
    showPatternError(error);
    EXPECT_EQ(messageLine(), "");
}

}  // namespace
}  // namespace zu::test
