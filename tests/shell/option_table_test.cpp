// Every option of the table through the "se" command: it starts at its
// documented default and both its short word and its shown name set it;
// and the display shows changed values as it shows the defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "console/console.h"
#include "harness/session.h"
#include "options/option_values.h"

namespace zu::test {
namespace {

// Drives the "set" command from a table with one row per option, giving its two names, its value
// at start, the text that changes it and a function that reads it back as a string. One test runs
// each row in a new Session per name, so every change starts from the defaults. Another compares
// the rows with OPTION_TABLE, so an option added there needs a row here too. The last changes many
// options in one session and reads the display back from the screen.
struct Documented {
    const char* name;
    const char* word;
    const char* initial;     // the value at start
    const char* prefix;      // before the option's word in "se" ("no" to clear a flag that starts set)
    const char* assignment;  // after the option's word
    const char* changed;     // the value then
    std::function<std::string()> read;
};

std::string letter(char c) { return std::string(1, c); }
// A flag as this table writes it, "y" on and "n" off.
std::string flag(bool on) { return on ? "y" : "n"; }
std::string number(std::int16_t n) { return std::to_string(n); }

// Each flag is turned away from its start value, hence "no" for those that start on. The functions
// read the live variables when called, so one function serves both before and after the change.
const Documented DOCUMENTED[] = {
    {"ai", "ai", "n", "", "", "y", [] { return flag(ai); }},
    {"aw", "aw", "y", "no", "", "n", [] { return flag(aw); }},
    {"backup", "ba", "n", "", "", "y", [] { return flag(backup); }},
    {"beep", "be", "y", "no", "", "n", [] { return flag(beep); }},
    {"ic", "ic", "n", "", "", "y", [] { return flag(ic); }},
    {"showmode", "sho", "y", "no", "", "n", [] { return flag(showmode); }},
    {"magic", "ma", "y", "no", "", "n", [] { return flag(magic); }},
    {"nu", "nu", "0", "", "", "8", [] { return number(numberMargin); }},
    {"ws", "ws", "y", "no", "", "n", [] { return flag(ws); }},
    {"esc2", "esc2", "\x1b", "", "=q", "q", [] { return letter(esc2); }},
    {"wm", "wm", "0", "", "=10", "10", [] { return number(wm); }},
    {"ts", "ts", "8", "", "=4", "4", [] { return number(ts); }},
    {"ctr", "ctr", "40", "", " 50", "50", [] { return number(ctr); }},
    {"rmar", "rmar", "70", "", "=100", "100", [] { return number(rmar); }},
    {"sections", "sec", "HUHXH bp", "", "=AB\\ cd", "AB cd", [] { return std::string(sections); }},
    {"cursor", "cu", "i", "", "=box", "b", [] { return letter(cursorLetter); }},
    {"colors", "co", "0 37 40", "", "=bright yellow on blue", "1 33 44",
     [] {
         // Brightness, foreground and background are joined into one text: "bright yellow on blue"
         // must read "1 33 44".
         return number(currentColours->bright ? 1 : 0) + " " + number(currentColours->foreground) + " " +
                number(currentColours->background);
     }},
    {"lines", "lines", "25", "", "=43", "43", [] { return number(screenLines); }},
    {"vid", "v", "r", "", "=bios", "b", [] { return letter(videoOutput); }},
};

TEST(OptionTableSetting, EachOptionStartsAtItsDefaultAndBothNamesSetIt) {
    for (const Documented& d : DOCUMENTED) {
        for (const char* form : {d.word, d.name}) {
            // For beep this gives "set nobe" and then "set nobeep"; for ctr the assignment starts
            // with a blank instead of "=".
            std::string command = std::string("set ") + d.prefix + form + d.assignment;
            Session session({"a.txt"}, {{"a.txt", "one\n"}});
            EXPECT_EQ(d.read(), d.initial) << d.name;
            int bells = session.bells();
            session.keys(":" + command + "\r");
            // An unchanged bell count shows that the command was accepted without complaint.
            EXPECT_EQ(session.bells(), bells) << command;
            EXPECT_EQ(d.read(), d.changed) << command;
        }
    }
}

TEST(OptionTableSetting, TheTableHoldsExactlyTheDocumentedOptions) {
    // The search below goes only from the editor's table to the rows; the equal sizes guard
    // against a row left over here.
    ASSERT_EQ(OPTION_TABLE.size(), std::size(DOCUMENTED));
    for (const OptionEntry& option : OPTION_TABLE) {
        bool found = false;
        for (const Documented& d : DOCUMENTED)
            found = found || (std::strcmp(d.name, option.name) == 0 && std::strcmp(d.word, option.word) == 0);
        EXPECT_TRUE(found) << option.name;
    }
}

TEST(OptionTableSetting, ShowAllAfterChanges) {
    Session session({"a.txt"}, {{"a.txt", "one\n"}});
    session.keys(":set ai noaw ba nobe ic nosho noma nu nows\r");
    session.keys(":set wm=5 rmar=99 ts=3 ctr=33 esc2=q cu=zebra sec=AB\\ cd\r");
    session.keys(":set lines=43 vid=bios co=bri red on cyan\r");
    session.keys(":set all\r");
    std::vector<std::string> rows;
    // The bound is read after lines=43 has taken effect, so 43 rows are collected.
    for (int r = 0; r < screenLines; ++r) rows.push_back(session.row(r));
    // A row counts only if it begins with the text and has nothing but blanks after it, so an
    // extra option on the row fails the check.
    auto shown = [&](const std::string& text) {
        for (const std::string& row : rows)
            if (row.compare(0, text.size(), text) == 0 && row.find_first_not_of(' ', text.size()) == std::string::npos)
                return true;
        return false;
    };
    // The display uses the shown names whatever form was typed: "ba" comes back as "backup" and
    // "nobe" as "nobeep".
    EXPECT_TRUE(shown("ai noaw backup nobeep ic noshowmode nomagic nu nows"));
    // The cursor typed as "zebra" is shown as "underscore", and the sections appear in quotes
    // without the backslash that carried the blank.
    EXPECT_TRUE(shown("wm=5 rmar=99 ts=3 ctr=33 esc2=q cursor=underscore sections=\"AB cd\""));
    EXPECT_TRUE(shown("lines=43 vid=bios"));
    EXPECT_TRUE(shown("colors = bright red on cyan"));
    EXPECT_EQ(session.messageLine(), "Press return to continue");
}

}  // namespace
}  // namespace zu::test
