// Options through the "se" line command, the option display, and the setup
// read at start from EXINIT and the EXRC file.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/console.h"
#include "harness/session.h"
#include "options/option_values.h"
#include "text/key_table.h"

namespace zu::test {
namespace {

// Each test here gets a fresh session on a two-line file, types its commands at the editor's own
// ":" prompt, and then reads the options straight from the global variables. The tab that opens
// the first line makes a change of ts visible on the screen.
struct OptionsTest : ::testing::Test {
    Session session{{"a.txt"}, {{"a.txt", "\tone\ntwo\n"}}};
    // Runs a line command as typed after ":" and tells whether it failed.
    bool fails(const std::string& command) {
        // Failure is judged by the bell alone, so a command that only shows a message counts as a
        // success.
        int bells = session.bells();
        session.keys(":" + command + "\r");
        return session.bells() != bells;
    }
};

TEST_F(OptionsTest, WordsAreTakenInTurnUntilOneFails) {
    EXPECT_FALSE(fails("set ts=4 ai"));
    EXPECT_EQ(ts, 4);
    EXPECT_TRUE(ai);
    // The tab width redraws the window.
    EXPECT_EQ(session.row(0).substr(0, 7), "    one");
    EXPECT_FALSE(fails("set noai"));
    // The refused ts=0 ends the command before ai is reached, so ai stays off. Two lines on, ai
    // stands before the refused ts=99 and stays on: words already taken are not rolled back.
    EXPECT_TRUE(fails("set ts=0 ai"));
    EXPECT_EQ(ts, 4);
    EXPECT_FALSE(ai);
    EXPECT_TRUE(fails("set ai ts=99 ic"));
    EXPECT_TRUE(ai);
    EXPECT_FALSE(ic);
}

TEST_F(OptionsTest, NumbersAndTheirRanges) {
    struct Case {
        const char* command;
        bool fails;
        std::int16_t* option;
        std::int16_t value;
    };
    // The cases share one session, so their order matters: a refused command must leave the value
    // of the case before it, as rmar=161 leaves 160. Text that is no number, as in wm=abc, is
    // accepted and gives 0.
    const Case cases[] = {
        {"set wm 61", true, &wm, 0},          {"set wm=60", false, &wm, 60},
        {"set wm=abc", false, &wm, 0},        {"set rmar=160", false, &rmar, 160},
        {"set rmar=161", true, &rmar, 160},   {"se ctr=3", false, &ctr, 3},
        {"se ctr=78", true, &ctr, 3},         {"se ctr 77", false, &ctr, 77},
        {"set ts=40", false, &ts, 40},        {"set ts=41", true, &ts, 40},
        {"set ts=99999999", true, &ts, 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fails(c.command), c.fails) << c.command;
        EXPECT_EQ(*c.option, c.value) << c.command;
    }
}

TEST_F(OptionsTest, WordsMatchByTheirBeginnings) {
    struct Case {
        const char* command;
        bool* flag;
        bool value;
    };
    // "beautify" turns beep back on after "nobeep", because only its first letters are compared.
    const Case cases[] = {
        {"set nobeep", &beep, false},   {"set beautify", &beep, true},  {"set noshowmode", &showmode, false},
        {"set showmode", &showmode, true}, {"set nomagic", &magic, false}, {"set magic", &magic, true},
        {"set backup", &backup, true}, {"set noba", &backup, false},    {"set nows", &ws, false},
        {"set ws", &ws, true},         {"set noaw", &aw, false},        {"set ic", &ic, true},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(fails(c.command)) << c.command;
        EXPECT_EQ(*c.flag, c.value) << c.command;
    }
    // Longer forms of the other names match nothing.
    EXPECT_TRUE(fails("set autoindent"));
    EXPECT_TRUE(fails("set pink"));
}

TEST_F(OptionsTest, Colours) {
    EXPECT_FALSE(fails("set colors=bright yellow on blue"));
    // A copy, since the commands below change the current setting.
    ColourSetting first = *currentColours;
    EXPECT_TRUE(first.bright);
    EXPECT_EQ(first.foreground, 33);
    EXPECT_EQ(first.background, 44);
    // Blue is 1 in the high half of the attribute; yellow, 6, plus the bright bit, 8, gives E in
    // the low half.
    EXPECT_EQ(session.attribute(0, 0), 0x1E);
    // Moves the colours away first, so that the short form below has to set all three parts again
    // to match.
    EXPECT_FALSE(fails("set co=white black"));
    EXPECT_FALSE(fails("set co=bri yel blu"));
    EXPECT_EQ(currentColours->bright, first.bright);
    EXPECT_EQ(currentColours->foreground, first.foreground);
    EXPECT_EQ(currentColours->background, first.background);
    EXPECT_TRUE(fails("set co=pink on blue"));
    EXPECT_TRUE(fails("set co=red"));
    EXPECT_EQ(currentColours->foreground, 33);
}

TEST_F(OptionsTest, SectionsEscapeAndCursorAndScreen) {
    // The backslash keeps the blank in the value and is itself dropped.
    EXPECT_FALSE(fails("set sections=AAHH\\ xy"));
    EXPECT_STREQ(sections, "AAHH xy");
    EXPECT_TRUE(fails("set sections=" + std::string(40, 'S')));
    EXPECT_STREQ(sections, "AAHH xy");
    EXPECT_TRUE(fails("set sec"));
    EXPECT_FALSE(fails("set esc2=q"));
    EXPECT_EQ(esc2, 'q');
    EXPECT_TRUE(fails("set esc2"));
    EXPECT_FALSE(fails("set cursor=box"));
    EXPECT_EQ(cursorLetter, 'b');
    // An unknown cursor word is accepted and stored as 'u', while an unknown vid word is refused.
    EXPECT_FALSE(fails("set cu=zebra"));
    EXPECT_EQ(cursorLetter, 'u');
    EXPECT_FALSE(fails("set vid=bios"));
    EXPECT_EQ(videoOutput, 'b');
    EXPECT_TRUE(fails("set vid=cga"));
    EXPECT_TRUE(fails("set lines=30"));
    EXPECT_EQ(session.messageLine(), "lines = 25(CGA/EGA/VGA), 43(EGA), or 50(VGA) only");
    EXPECT_EQ(screenLines, 25);
    EXPECT_FALSE(fails("set lines=50"));
    EXPECT_EQ(screenLines, 50);
    // Rows count from 0, so 50 lines end at row 49.
    EXPECT_EQ(bottomRow, 49);
    EXPECT_FALSE(fails("set nu"));
    // The margin is a number six wide and two blanks, which puts "two" at column 8.
    EXPECT_EQ(numberMargin, 8);
    EXPECT_EQ(session.row(1).substr(0, 11), "     2  two");
}

TEST_F(OptionsTest, ShowAllAtTheDefaults) {
    session.keys(":set all\r");
    std::vector<std::string> rows;
    // The rows are read before Return is typed, because Return brings the text window back.
    for (int r = 0; r < 25; ++r) rows.push_back(session.row(r));
    auto shown = [&](const std::string& text) {
        for (const std::string& row : rows)
            if (row.compare(0, text.size(), text) == 0) return true;
        return false;
    };
    EXPECT_TRUE(shown("Setup (EXRC) file = none"));
    EXPECT_TRUE(shown("noai aw nobackup beep noic showmode magic nonu ws"));
    EXPECT_TRUE(shown("wm=0 rmar=70 ts=8 ctr=40 esc2=^[ cursor=inbox sections=\"HUHXH bp\""));
    EXPECT_TRUE(shown("lines=25 vid=ram"));
    EXPECT_TRUE(shown("colors = white on black"));
    EXPECT_EQ(session.messageLine(), "Press return to continue");
    session.keys("\r");
    EXPECT_EQ(session.row(0).substr(0, 11), "        one");
}

TEST(Setup, EnvironmentThenSetupFile) {
    SessionSetup setup;
    setup.args = {"a.txt"};
    // The file's lines run after EXINIT, so noai wins over ai, while ic, which the file does not
    // mention, stays on.
    setup.files = {{"a.txt", "text\n"},
                   {"EXRC", ":set noai ts=3\n:map x dd\n:unmap x\nset wm=5\n:se rmar=50"}};
    setup.environment = {{"EXINIT", ":set ai ic"}};
    Session session(setup);
    EXPECT_FALSE(ai);  // the file's line overrides the environment's
    EXPECT_TRUE(ic);
    EXPECT_EQ(ts, 3);
    // ":unmap" and "set" lines are not setup lines; the last line has no
    // line feed and is not run.
    char value[8];
    // The mapping is still there because the ":unmap x" line was skipped.
    EXPECT_GT(keyTableFind(commandMaps, "x", value, sizeof value), 0);
    EXPECT_EQ(wm, 0);
    EXPECT_EQ(rmar, 70);
    EXPECT_EQ(std::string(setupFileName), session.directory() + "/EXRC");
}

TEST(Setup, SetupFileOthersCanWriteIsSkipped) {
    struct Case {
        unsigned mode;
        std::int16_t wm;
        std::string from;
    };
    // Write permission for the group alone, 0664, is enough to skip the file, and the search then
    // goes on along PATH. Both names end in "/EXRC", so in the first case it is wm that tells
    // which file was read.
    const Case cases[] = {{0644, 9, "/EXRC"}, {0666, 7, "conf/EXRC"}, {0664, 7, "conf/EXRC"}};
    for (const Case& c : cases) {
        SessionSetup setup;
        setup.args = {"a.txt"};
        setup.files = {{"a.txt", "text\n"}, {"EXRC", ":set wm=9\n"}, {"conf/EXRC", ":set wm=7\n"}};
        setup.environment = {{"PATH", "conf"}};
        setup.modes = {{"EXRC", c.mode}};
        Session session(setup);
        EXPECT_EQ(wm, c.wm) << std::oct << c.mode;
        std::string name = setupFileName;
        EXPECT_EQ(name.substr(name.size() - c.from.size()), c.from) << name;
    }
}

TEST(Setup, EnvironmentWithoutAColonIsIgnored) {
    SessionSetup setup;
    setup.args = {"a.txt"};
    setup.files = {{"a.txt", "text\n"}};
    // The PATH names no real directory, so no setup file can set ai or replace the name "none".
    setup.environment = {{"EXINIT", "set ai"}, {"PATH", "/nonexistent"}};
    Session session(setup);
    EXPECT_FALSE(ai);
    EXPECT_STREQ(setupFileName, "none");
}

TEST(Setup, SetupFileIsFoundAlongThePath) {
    SessionSetup setup;
    setup.args = {"a.txt"};
    setup.files = {{"a.txt", "text\n"}, {"conf/EXRC", ":set wm=7\n"}};
    setup.environment = {{"PATH", "/nonexistent:conf"}};
    Session session(setup);
    EXPECT_EQ(wm, 7);
    // The name is the PATH entry as written with "/EXRC" added; the missing directory before it is
    // passed over.
    EXPECT_STREQ(setupFileName, "conf/EXRC");
}

}  // namespace
}  // namespace zu::test
