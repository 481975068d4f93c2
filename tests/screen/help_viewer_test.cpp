// The help viewer: pages, the cursor keys, section letters, the window
// given back by Esc, Ctrl-C, and the help file found, missing or no plain
// file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/scratch_dir.h"
#include "harness/session.h"
#include "platform/data_files.h"
#include "platform/platform_test_hooks.h"

namespace zu::test {
namespace {

const std::string PROMPT = "Press Section Code, PgDn, PgUp, Home, UpArrow, DnArrow, or Esc to exit";
constexpr int TEXT_ROWS = 24;

std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// Help lines "help N" for N = 1..count, with section lines at the numbers
// given.
std::string helpFile(int count, const std::vector<std::pair<int, std::string>>& sections) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        std::string line = "help " + std::to_string(n);
        for (const auto& [at, header] : sections)
            if (at == n) line = header;
        text += line + "\r\n";
    }
    return text;
}

// The installation of the machine the tests run on does not count.
struct NoInstalledHelp {
    NoInstalledHelp() { setDataFileSearch(false); }
    ~NoInstalledHelp() { setDataFileSearch(true); }
};

// The help line shown on the first text row, as its number (0 for
// anything else).
int firstShown(const Session& s) {
    std::string row = s.row(0);
    if (row.rfind("help ", 0) != 0) return 0;
    return std::stoi(row.substr(5));
}

struct Help : ::testing::Test {
    NoInstalledHelp noInstalled;
    Session session{{"a.txt"},
                    {{"a.txt", "one\ntwo\n"},
                     {"ZUHELP.TXT", helpFile(100, {{30, "SECTION B  Second part"}, {60, "SECTION Cx"},
                                                   {70, "SECTIONS"}})}}};

    void expectPageFrom(int first, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(firstShown(session), first);
        EXPECT_EQ(session.messageLine(), PROMPT);
    }
};

TEST_F(Help, PagesWithTheCursorKeys) {
    session.keys(":help\r");
    EXPECT_EQ(session.row(0), padded("help 1"));
    EXPECT_EQ(session.row(TEXT_ROWS - 1), padded("help 24"));
    EXPECT_EQ(session.messageLine(), PROMPT);
    EXPECT_NE(session.attribute(0, 24), session.attribute(0, 0));

    session.keys(KEY_PGDN);
    expectPageFrom(25, "PgDn");
    EXPECT_EQ(session.row(TEXT_ROWS - 1), padded("help 48"));
    session.keys(KEY_DOWN);
    expectPageFrom(26, "Down");
    session.keys(KEY_UP);
    expectPageFrom(25, "Up");
    session.keys(KEY_PGUP);
    expectPageFrom(1, "PgUp");
    session.keys(KEY_PGDN + KEY_PGDN + KEY_HOME);
    expectPageFrom(1, "Home");
    // Up, PgUp and Home stop at the first page.
    for (const std::string& key : {KEY_UP, KEY_PGUP, KEY_HOME}) {
        session.keys(key);
        expectPageFrom(1, "at the top");
    }
    // Down and PgDn read on to the end and no further.
    session.keys(KEY_PGDN + KEY_PGDN + KEY_PGDN + KEY_PGDN);
    expectPageFrom(77, "at the end");
    EXPECT_EQ(session.row(TEXT_ROWS - 1), padded("help 100"));
    session.keys(KEY_PGDN + KEY_DOWN);
    expectPageFrom(77, "past the end");
    session.keys(KEY_UP);
    expectPageFrom(76, "Up from the end");
}

TEST_F(Help, SectionLetters) {
    session.keys(":help\r");
    // Either case; the text after the marker is free.
    for (const char* letter : {"b", "B"}) {
        session.keys(KEY_HOME + letter);
        EXPECT_EQ(session.row(0), padded("SECTION B  Second part"));
        EXPECT_EQ(session.row(1), padded("help 31"));
    }
    session.keys("c");
    EXPECT_EQ(session.row(0), padded("SECTION Cx"));
    // Up from a section page shows the line above it.
    session.keys(KEY_UP);
    expectPageFrom(59, "Up from a section");
    // A letter without a section: the bell and the first page; "SECTIONS"
    // is no section S.
    for (const char* letter : {"z", "s"}) {
        int bells = session.bells();
        session.keys(KEY_PGDN + letter);
        EXPECT_EQ(session.bells(), bells + 1);
        expectPageFrom(1, letter);
    }
    // Keys the viewer does not know ring the bell and change nothing.
    session.keys("B");
    int bells = session.bells();
    session.keys("1" + KEY_END + "#");
    EXPECT_EQ(session.bells(), bells + 3);
    EXPECT_EQ(session.row(0), padded("SECTION B  Second part"));
}

TEST_F(Help, EscGivesTheWindowBack) {
    session.keys("jl");
    std::vector<std::string> before;
    for (int row = 0; row < TEXT_ROWS; ++row) before.push_back(session.row(row));
    session.keys(":help\r" + KEY_PGDN + "b");
    ASSERT_NE(session.row(1), before[1]);
    session.keys(std::string(1, ESC));
    for (int row = 0; row < TEXT_ROWS; ++row) EXPECT_EQ(session.row(row), before[row]) << "row " << row;
    EXPECT_EQ(session.cursorLine(), 1);
    EXPECT_EQ(session.cursorColumn(), 1);
    EXPECT_EQ(session.cursorScreenRow(), 1);
    EXPECT_EQ(session.cursorScreenCol(), 1);
    // Back in command mode.
    session.keys("x");
    EXPECT_EQ(session.line(1), "to");
}

// Ctrl-C leaves the viewer for the window, at the prompt and in the middle
// of the search for a section, which would otherwise go on to the end of
// however large a file.
TEST_F(Help, CtrlCLeavesTheViewerEvenInASearch) {
    session.keys(":help\r");
    session.breakKey();
    EXPECT_EQ(session.row(0), padded("one"));
    EXPECT_NE(session.messageLine(), PROMPT);

    session.keys(":help\r");
    ASSERT_EQ(session.messageLine(), PROMPT);
    int bells = session.bells();
    // A Ctrl-C already there when the search begins, as one that comes
    // while it runs: the search sees it rather than ring for a section
    // not found.
    breakRaise();
    session.keys("z");
    EXPECT_EQ(session.bells(), bells);
    EXPECT_EQ(session.row(0), padded("one"));
    EXPECT_NE(session.messageLine(), PROMPT);
    session.keys("x");
    EXPECT_EQ(session.line(0), "ne");
}

TEST(HelpFile, ShorterThanAScreen) {
    NoInstalledHelp noInstalled;
    Session session({"a.txt"}, {{"ZUHELP.TXT", "SECTION A\nonly\nthree"}});
    session.keys(":help\r");
    EXPECT_EQ(session.row(0), padded("SECTION A"));
    // A last line without its line end is shown too.
    EXPECT_EQ(session.row(2), padded("three"));
    for (const std::string& key : {KEY_PGDN, KEY_DOWN, KEY_PGUP, KEY_HOME, KEY_UP, std::string("a")}) {
        session.keys(key);
        EXPECT_EQ(session.row(0), padded("SECTION A"));
        EXPECT_EQ(session.row(3), padded(""));
        EXPECT_EQ(session.messageLine(), PROMPT);
    }
}

TEST(HelpFile, ALongLineTakesOneRow) {
    NoInstalledHelp noInstalled;
    Session session({"a.txt"},
                    {{"ZUHELP.TXT", "first\n" + std::string(200, 'w') + "\n\tafter a tab\n" +
                                        std::string(75, 'x') + "\tand more\nlast\n"}});
    session.keys(":help\r");
    EXPECT_EQ(session.row(0), padded("first"));
    EXPECT_EQ(session.row(1), padded(std::string(79, 'w')));
    EXPECT_EQ(session.row(2), padded("        after a tab"));
    // A tab that would run past the row's end is left out.
    EXPECT_EQ(session.row(3), padded(std::string(75, 'x')));
    EXPECT_EQ(session.row(4), padded("last"));
    session.keys(KEY_DOWN);
    EXPECT_EQ(session.row(0), padded("first"));
}

TEST(HelpFile, ALongLineOfCharactersTakesOneRowWithItsCharactersWhole) {
    NoInstalledHelp noInstalled;
    std::string wide;
    for (int i = 0; i < 50; ++i) wide += "\u65e5";
    SessionSetup setup;
    setup.args = {"a.txt"};
    setup.files = {{"ZUHELP.TXT", "first\n" + std::string(78, 'x') + "\u65e5\n" + wide + "\n" +
                                      std::string(77, 'x') + "\u00e9\u00e9\u00e9\nlast\n"}};
    setup.environment = {{"ZUCHARSET", "utf8"}};
    Session session(setup);
    session.keys(":help\r");
    auto shown = [&](int r) { return session.rowText(r); };
    EXPECT_EQ(shown(0), "first");
    // 79 cells at most: a wide character that would take the 80th goes.
    EXPECT_EQ(shown(1), std::string(78, 'x'));
    EXPECT_EQ(shown(2), wide.substr(0, 39 * 3));
    EXPECT_EQ(shown(3), std::string(77, 'x') + "\u00e9\u00e9");
    EXPECT_EQ(shown(4), "last");
}

TEST(HelpFile, MissingHelpFile) {
    NoInstalledHelp noInstalled;
    SessionSetup setup;
    setup.args = {"a.txt"};
    setup.files = {{"a.txt", "one\n"}};
    setup.environment = {{"PATH", "/nonexistent"}};
    Session session(setup);
    std::string row0 = session.row(0);
    int bells = session.bells();
    session.keys(":help\r");
    EXPECT_EQ(session.bells(), bells + 1);
    EXPECT_EQ(session.messageLine(), "ZUHELP.TXT file not found");
    EXPECT_EQ(session.row(0), row0);
    // "hel" is the shortest word of the viewer.
    session.keys(":hel\r");
    EXPECT_EQ(session.messageLine(), "ZUHELP.TXT file not found");
}

// Only a plain file is a help file: anything else at the name (a device
// that never ends, a FIFO) is passed over as if there were none, for the
// one along PATH or the viewer's own message. A link to a plain file is
// followed.
TEST(HelpFile, OnlyAPlainFileIsTheHelpFile) {
    NoInstalledHelp noInstalled;
    ScratchDir helpDirectory("zu-help");
    const std::string& alongPath = helpDirectory.path();
    ASSERT_FALSE(alongPath.empty());
    {
        std::FILE* file = std::fopen((alongPath + "/ZUHELP.TXT").c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("SECTION A  along the path\n", file);
        std::fclose(file);
    }
    struct Case {
        const char* linkTo;  // what ZUHELP.TXT links to; null for a FIFO
        const char* shown;   // the first row, or null for the missing file
    };
    const Case cases[] = {
        {"/dev/zero", nullptr},
        {"/dev/null", nullptr},
        {nullptr, nullptr},
        {"elsewhere.txt", "SECTION Z  linked"},
    };
    for (const Case& c : cases) {
        for (bool withPath : {false, true}) {
            SCOPED_TRACE(std::string(c.linkTo ? c.linkTo : "a FIFO") + (withPath ? ", one along PATH" : ""));
            SessionSetup setup;
            setup.args = {"a.txt"};
            setup.files = {{"a.txt", "one\n"}, {"elsewhere.txt", "SECTION Z  linked\n"}};
            setup.environment = {{"PATH", withPath ? alongPath : "/nonexistent"}};
            Session session(setup);
            std::string name = session.path("ZUHELP.TXT");
            ASSERT_EQ(c.linkTo ? ::symlink(c.linkTo, name.c_str()) : ::mkfifo(name.c_str(), 0600), 0);
            session.keys(":help\r");
            std::string expected = c.shown ? c.shown : withPath ? "SECTION A  along the path" : "";
            if (expected.empty()) {
                EXPECT_EQ(session.messageLine(), "ZUHELP.TXT file not found");
                EXPECT_EQ(session.row(0), padded("one"));
            } else {
                EXPECT_EQ(session.row(0), padded(expected));
                EXPECT_EQ(session.messageLine(), PROMPT);
            }
        }
    }
}

TEST(HelpFile, FoundAlongThePath) {
    NoInstalledHelp noInstalled;
    ScratchDir helpDirectory("zu-help");
    const std::string& directory = helpDirectory.path();
    ASSERT_FALSE(directory.empty());
    {
        std::FILE* file = std::fopen((directory + "/ZUHELP.TXT").c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("SECTION A  along the path\n", file);
        std::fclose(file);
    }
    {
        SessionSetup setup;
        setup.args = {"a.txt"};
        setup.environment = {{"PATH", "/nonexistent:" + directory}};
        Session session(setup);
        session.keys(":help\r");
        EXPECT_EQ(session.row(0), padded("SECTION A  along the path"));
        session.keys(std::string(1, ESC));
        EXPECT_EQ(session.row(1), padded("~"));
    }
}

}  // namespace
}  // namespace zu::test
