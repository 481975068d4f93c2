// The help viewer across a change of the terminal's size: the page is laid
// out again from the same help line for the new rows and width, the keys
// page by the new size, and Esc gives the window back at that size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "harness/session.h"
#include "platform/data_files.h"

namespace zu::test {
namespace {

const std::string PROMPT = "Press Section Code, PgDn, PgUp, Home, UpArrow, DnArrow, or Esc to exit";

// "help N" and dots to 78 characters, so that a narrow screen cuts it.
std::string helpLine(int n) {
    std::string line = "help " + std::to_string(n) + " ";
    return line + std::string(78 - line.size(), '.');
}

std::string helpText() {
    std::string text;
    for (int n = 1; n <= 100; ++n) text += (n == 50 ? std::string("SECTION B  Second part") : helpLine(n)) + "\r\n";
    return text;
}

// The installation of the machine the tests run on does not count.
struct NoInstalledHelp {
    NoInstalledHelp() { setDataFileSearch(false); }
    ~NoInstalledHelp() { setDataFileSearch(true); }
};

struct Screen {
    std::vector<std::string> rows;  // the message line last
    int cursorRow;
    int cursorCol;
    bool operator==(const Screen&) const = default;
};

Screen screenOf(const Session& s) {
    Screen screen{{}, s.cursorScreenRow(), s.cursorScreenCol()};
    for (int r = 0; r < screenLines; ++r) screen.rows.push_back(s.rowText(r));
    return screen;
}

struct HelpResize : ::testing::Test {
    NoInstalledHelp noInstalled;
    Session session{[] {
        SessionSetup setup;
        setup.args = {"a.txt"};
        setup.files = {{"a.txt", "one\ntwo\nthree\n"}, {"ZUHELP.TXT", helpText()}};
        return setup;
    }()};

    // The page shows help lines first.. on every text row, each cut to the
    // width (one cell left free), the prompt under them; past the end of
    // the file the rows are blank.
    void expectPage(int first, const char* where) {
        SCOPED_TRACE(where);
        const std::size_t shown = static_cast<std::size_t>(screenWidth - 1);
        for (int r = 0; r <= lastTextRow; ++r) {
            int n = first + r;
            std::string expected = n > 100 ? "" : n == 50 ? "SECTION B  Second part" : helpLine(n).substr(0, shown);
            EXPECT_EQ(session.rowText(r), expected) << "row " << r;
        }
        EXPECT_EQ(session.messageLine(), PROMPT.substr(0, static_cast<std::size_t>(screenWidth)));
    }

    // What a resize painted, against the same page painted by the viewer's
    // own keys at that size: Down then Up shows it again.
    void expectAsTheKeysPaintIt(const char* where) {
        SCOPED_TRACE(where);
        Screen resized = screenOf(session);
        session.keys(KEY_DOWN + KEY_UP);
        EXPECT_EQ(screenOf(session), resized);
    }
};

TEST_F(HelpResize, ThePageStartsAtTheSameLineAtTheNewSize) {
    session.keys(":help\r" + KEY_PGDN);
    expectPage(25, "80x25");
    const struct {
        int cols;
        int rows;
        int pageDown;  // the first line after PgDn at that size
    } steps[] = {{40, 10, 34}, {20, 4, 39}, {100, 30, 68}};
    int first = 25;
    for (const auto& step : steps) {
        std::string where = std::to_string(step.cols) + "x" + std::to_string(step.rows);
        session.resize(step.cols, step.rows);
        expectPage(first, where.c_str());
        expectAsTheKeysPaintIt(where.c_str());
        session.keys(KEY_PGDN);
        first = step.pageDown;
        expectPage(first, (where + " PgDn").c_str());
    }
    // A page that now reaches the end of the file: PgDn reads no further,
    // Up steps back one line, Home goes to the top.
    session.resize(132, 43);
    expectPage(68, "132x43");
    session.keys(KEY_PGDN);
    expectPage(68, "PgDn at the end");
    session.keys(KEY_UP);
    expectPage(67, "Up");
    session.keys(KEY_HOME);
    expectPage(1, "Home");
    // A section letter pages by the new size too.
    session.resize(40, 10);
    session.keys("b");
    expectPage(50, "section at 40x10");
    session.keys(KEY_PGUP);
    expectPage(41, "PgUp at 40x10");
}

TEST_F(HelpResize, EscGivesTheWindowBackAtTheNewSize) {
    session.keys("jl:help\r" + KEY_PGDN);
    session.resize(40, 10);
    session.keys(std::string(1, ESC));
    EXPECT_EQ(session.cursorLine(), 1);
    EXPECT_EQ(session.cursorColumn(), 1);
    Screen back = screenOf(session);
    EXPECT_EQ((std::vector<std::string>(back.rows.begin(), back.rows.begin() + 4)),
              (std::vector<std::string>{"one", "two", "three", "~"}));
    EXPECT_EQ(back.rows[8], "~");
    EXPECT_EQ(back.cursorRow, 1);
    EXPECT_EQ(back.cursorCol, 1);
    // Back in command mode.
    session.keys("x");
    EXPECT_EQ(session.line(1), "to");
}

}  // namespace
}  // namespace zu::test
