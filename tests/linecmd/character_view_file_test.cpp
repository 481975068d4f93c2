// Which view a buffer takes from its file, kept like its line ends: a file
// of valid UTF-8 is shown by characters where the terminal draws them, any
// other by bytes; :f says which; a read into the buffer does not change it.
#include <string>
#include <vector>

#include "line_command_support.h"

namespace zu::test {
namespace {

SessionSetup withCharacters(const std::string& zucharset, std::vector<std::string> args) {
    SessionSetup setup;
    setup.args = std::move(args);
    setup.files = {{"u.txt", "caf\xc3\xa9\n\xe6\x97\xa5\n"}, {"dos.txt", "caf\x82\n"}, {"empty.txt", ""}};
    setup.environment = {{"ZUCHARSET", zucharset}};
    return setup;
}

TEST(CharacterView, EachFileGivesItsBufferAViewThatFSays) {
    struct Case {
        const char* what;
        const char* zucharset;
        const char* file;
        const char* label;      // what :f adds after the name
        std::string firstRow;   // the first line as shown
    };
    const Case cases[] = {
        {"UTF-8 where characters are drawn", "utf8", "u.txt", " [UTF-8]", "caf\xc3\xa9"},
        {"PC bytes where characters are drawn", "utf8", "dos.txt", " [CP437]", "caf\x82"},
        {"a new file takes the characters", "utf8", "new.txt", " [UTF-8]", ""},
        {"an empty file too", "utf8", "empty.txt", " [UTF-8]", ""},
        {"UTF-8 where bytes are drawn", "cp437", "u.txt", "", "caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        FreshFileCommands fresh;
        Session s(withCharacters(c.zucharset, {c.file}));
        EXPECT_EQ(s.rowText(0), c.firstRow) << c.what;
        s.keys(":f\r");
        EXPECT_EQ(s.messageLine().rfind("\"" + std::string(c.file) + "\"" + c.label + " line 1 of", 0), 0u)
            << c.what << ": " << s.messageLine();
    }
}

TEST(CharacterView, TheViewIsTheCellsTheCursorMovesOver) {
    // The same line in both views: $ stands on the last character, which
    // is the third byte of the last character in the byte view.
    for (const char* zucharset : {"utf8", "cp437"}) {
        FreshFileCommands fresh;
        Session s(withCharacters(zucharset, {"u.txt"}));
        s.keys("$");
        const bool characters = std::string(zucharset) == "utf8";
        EXPECT_EQ(s.cursorColumn(), characters ? 3 : 4) << zucharset;
        EXPECT_EQ(s.cursorScreenCol(), characters ? 3 : 4) << zucharset;
        s.keys("j$");
        EXPECT_EQ(s.cursorColumn(), characters ? 0 : 2) << zucharset;
    }
}

TEST(CharacterView, AReadKeepsTheViewAnEditTakesTheNewFiles) {
    FreshFileCommands fresh;
    Session s(withCharacters("utf8", {"u.txt"}));
    s.keys(":r dos.txt\r:f\r");
    EXPECT_NE(s.messageLine().find("[UTF-8]"), std::string::npos) << s.messageLine();
    s.keys(":e! dos.txt\r:f\r");
    EXPECT_NE(s.messageLine().find("[CP437]"), std::string::npos) << s.messageLine();
    s.keys(":e! u.txt\r:f\r");
    EXPECT_NE(s.messageLine().find("[UTF-8]"), std::string::npos) << s.messageLine();
}

}  // namespace
}  // namespace zu::test
