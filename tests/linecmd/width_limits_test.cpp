// The options whose range follows the screen width (ts and ctr) across a
// narrower terminal: a value set on a wider screen is kept, shown and used
// whole again once the screen widens, and meanwhile every use takes it
// within what the present screen allows. And the key-map listing, which
// pages at the rows the screen has above its message line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/width_limits.h"
#include "line_command_support.h"
#include "options/option_values.h"

namespace zu::test {
namespace {

using Lines = std::vector<std::string>;

SessionSetup setupAt(int cols, int rows, const Lines& text) {
    SessionSetup setup;
    setup.args = {"a.txt"};
    setup.files = {{"a.txt", lf(text)}};
    setup.screenCols = cols;
    setup.screenRows = rows;
    return setup;
}

// Whether some row of the screen holds text.
bool shownOnScreen(const Session& s, const std::string& text) {
    for (int r = 0; r < screenLines; ++r)
        if (s.row(r).find(text) != std::string::npos) return true;
    return false;
}

// The option display shows the stored value: it is read while the display
// waits for Return, which the display is then left with.
bool optionDisplayShows(Session& s, const std::string& shown) {
    s.keys(":se all\r");
    bool found = shownOnScreen(s, " " + shown + " ");
    s.keys("\r");
    return found;
}

TEST(WidthLimits, ATabStopSetOnAWiderScreenIsKeptAndUsedWithinTheNarrowerOne) {
    FreshFileCommands fresh;
    Session s(setupAt(80, 25, {"a\tb"}));
    const std::string at40 = "a" + std::string(39, ' ') + "b";
    const std::string at30 = "a" + std::string(29, ' ') + "b";
    EXPECT_FALSE(commandFails(s, "se ts=40"));
    EXPECT_EQ(s.row(0).substr(0, 41), at40);

    // At 60 columns a stop is at most 30 cells wide: the window is painted
    // with that, while ts keeps 40 and the option display shows it.
    s.resize(60, 25);
    EXPECT_EQ(ts, 40);
    EXPECT_EQ(tabStopInUse(), 30);
    EXPECT_EQ(s.row(0).substr(0, 32), at30 + " ");
    EXPECT_TRUE(optionDisplayShows(s, "ts=40"));
    // What is set now is checked against this screen.
    EXPECT_TRUE(commandFails(s, "se ts=35"));
    EXPECT_EQ(ts, 40);
    EXPECT_EQ(s.row(0).substr(0, 32), at30 + " ");

    // Wide again, the stored value is used whole.
    s.resize(80, 25);
    EXPECT_EQ(s.row(0).substr(0, 41), at40);
    // Where it lies between the two limits, it is used clamped in between.
    s.resize(70, 25);
    EXPECT_EQ(s.row(0).substr(0, 36), "a" + std::string(34, ' ') + "b");
    // A value the narrow screen accepts stays what it is when it widens.
    s.resize(60, 25);
    EXPECT_FALSE(commandFails(s, "se ts=30"));
    s.resize(80, 25);
    EXPECT_EQ(ts, 30);
    EXPECT_EQ(s.row(0).substr(0, 32), at30 + " ");
    EXPECT_TRUE(optionDisplayShows(s, "ts=30"));
}

// Each command that measures with the tab stop, run at 60 columns after
// ts=40 was set at 80: each measures with 30-cell stops. The cases are
// built so that 40-cell stops give a different outcome.
TEST(WidthLimits, EveryUseOfTheTabStopTakesItWithinTheScreen) {
    struct Case {
        const char* name;
        Lines text;
        std::string keys;
        Lines after;
    };
    const std::string tabs15(15, '\t');
    const std::string tabs14(14, '\t');
    const std::vector<Case> cases = {
        // A left shift takes one stop's worth of blanks: 30 of them.
        {"left shift", {std::string(35, ' ') + "x"}, "<<", {std::string(5, ' ') + "x"}},
        // Two tabs put into a line of fifteen make 510 cells with 30-cell
        // stops, inside the 512 a put may reach; measured with 40-cell
        // stops the put is refused.
        {"put into a line", {tabs15}, "0y2lP", {tabs15 + "\t\t"}},
        // 14 stops of 30 cells are no line too long (536 cells); of 40 they
        // are, and the read is refused.
        {"reading a file", {"top"}, ":r t.txt\r", {"top", tabs14}},
        // The fill counts the tab as 30 cells towards the margin of 70:
        // eight five-cell words fit after it, not six.
        {"fill", {"one", "two", "\taaaa bbbb cccc dddd eeee ffff gggg hhhh iiii", "end"}, "3G:fill\r",
         {"one", "two", "\taaaa bbbb cccc dddd eeee ffff gggg hhhh", "\tiiii", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshFileCommands fresh;
        SessionSetup setup = setupAt(80, 25, c.text);
        setup.files["t.txt"] = tabs14 + "\n";
        Session s(setup);
        ASSERT_FALSE(commandFails(s, "se ts=40"));
        s.resize(60, 25);
        s.keys(c.keys);
        EXPECT_EQ(s.lines(), c.after);
        EXPECT_EQ(ts, 40);
    }
}

TEST(WidthLimits, AMapListingPadsNamesToTheTabStopInUse) {
    FreshFileCommands fresh;
    Session s(setupAt(80, 25, {"text"}));
    ASSERT_FALSE(commandFails(s, "se ts=40"));
    s.resize(60, 25);
    s.keys(":map\r");
    ASSERT_EQ(s.messageLine(), "Press return to continue");
    // The name column is the stop and one more wide: 31 cells, not 41.
    EXPECT_TRUE(shownOnScreen(s, "<PgUp>" + std::string(25, ' ') + "#I"));
    s.keys("\r");
}

TEST(WidthLimits, ACentreColumnSetOnAWiderScreenIsKeptAndUsedWithinTheNarrowerOne) {
    FreshFileCommands fresh;
    Session s(setupAt(80, 25, {"abc", "def", "ghi", "jkl"}));
    EXPECT_FALSE(commandFails(s, "se ctr=70"));
    // The line's middle on the centre column (the newline counted in):
    // 68 blanks before "abc".
    EXPECT_FALSE(commandFails(s, "1ce"));
    EXPECT_EQ(s.line(0), std::string(68, ' ') + "abc");

    // At 60 columns the centre is at most column 57, so that the line
    // stays on the screen; ctr keeps 70 and the option display shows it.
    s.resize(60, 25);
    EXPECT_EQ(ctr, 70);
    EXPECT_EQ(centreColumnInUse(), 57);
    EXPECT_FALSE(commandFails(s, "2ce"));
    EXPECT_EQ(s.line(1), std::string(55, ' ') + "def");
    // Below the first line, which the narrower screen wraps.
    EXPECT_EQ(s.row(2), std::string(55, ' ') + "def  ");
    EXPECT_TRUE(optionDisplayShows(s, "ctr=70"));
    EXPECT_TRUE(commandFails(s, "se ctr=58"));
    EXPECT_EQ(ctr, 70);

    // Wide again, the stored value is used whole.
    s.resize(80, 25);
    EXPECT_FALSE(commandFails(s, "3ce"));
    EXPECT_EQ(s.line(2), std::string(68, ' ') + "ghi");
    // One the narrow screen accepts stays what it is when it widens.
    s.resize(60, 25);
    EXPECT_FALSE(commandFails(s, "se ctr=57"));
    s.resize(80, 25);
    EXPECT_FALSE(commandFails(s, "4ce"));
    EXPECT_EQ(s.line(3), std::string(55, ' ') + "jkl");
    EXPECT_TRUE(optionDisplayShows(s, "ctr=57"));
}

// Thirty input maps listed: the first wait comes once the rows above the
// message line are full, or after 23 entries on a screen of 24 rows and
// more; the entries of a page are all in view when it waits, and the
// pages follow at the same length.
TEST(WidthLimits, AMapListingPagesAtTheRowsAboveTheMessageLine) {
    auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    const struct {
        int rows;
        int page;
    } cases[] = {{10, 9}, {24, 23}, {40, 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows");
        FreshFileCommands fresh;
        Session s(setupAt(80, c.rows, {"text"}));
        for (int n = 1; n <= 30; ++n) {
            ASSERT_FALSE(commandFails(s, "map! k" + twoDigits(n) + " v" + twoDigits(n)));
        }
        s.keys(":map!\r");
        for (int first = 1; first <= 30; first += c.page) {
            const int last = std::min(30, first + c.page - 1);
            SCOPED_TRACE("page from entry " + std::to_string(first));
            EXPECT_EQ(s.messageLine(), last < 30 ? "More -- press return" : "Press return to continue");
            // The page's entries fill the rows just above the message line:
            // no name, so the key after nine blanks, the value at its stop.
            const int top = bottomRow - (last - first + 1);
            for (int n = first; n <= last; ++n)
                EXPECT_EQ(s.row(top + n - first).substr(0, 20),
                          std::string(9, ' ') + "k" + twoDigits(n) + "     v" + twoDigits(n));
            s.keys("\r");
        }
        EXPECT_EQ(s.row(0).substr(0, 4), "text");
    }
}

}  // namespace
}  // namespace zu::test
