// Key tables: the prefix search that decides which entry wins, adding,
// deleting and getting entries, the table line commands with their
// listing, and @ feeding a register as keys.
#include <gtest/gtest.h>

#include <cstring>

#include "edit/register_macro.h"
#include "edit/registers.h"
#include "harness/session.h"
#include "keys/key_input.h"
#include "linecmd/map_commands.h"
#include "platform/heap.h"
#include "text/key_table.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

// Exercises a key table directly, then the built-in command maps, then the table line commands and
// register macros inside a running Session. The fixture releases the heap and makes one new table
// per test, so positions count from 1 each time; searches leave the matched value in the fixture's
// buffer, and whole tables are compared by reading their keys in order. The command tests bind an
// action to a key and type that key, then judge the result by the Outcome, the message line, the
// screen rows and the table counts.
struct KeyTableTest : ::testing::Test {
    KeyTable table;
    void SetUp() override {
        heapReleaseAll();
        table = newKeyTable();
    }
    // Gives -1 when no entry begins with the text, 0 when the first one that does is longer than
    // the text, and otherwise that entry's position counted from 1, with its value copied into the
    // buffer.
    std::int16_t find(const char* text) { return keyTableFind(table, text, value, sizeof value); }
    std::vector<std::string> keys() {
        std::vector<std::string> all;
        // One size argument serves all three buffers, so they must stay equally long.
        char name[64], key[64], val[64];
        for (std::int16_t i = 1; keyTableGet(table, i, name, key, val, sizeof key) == Outcome::done; ++i) all.push_back(key);
        return all;
    }
    char value[64] = "";
};

TEST_F(KeyTableTest, FirstEntryBeginningWithTheTextDecides) {
    EXPECT_EQ(find("a"), -1);
    // With no entries even the empty text finds nothing; once there is one, every key begins with
    // it, and the last check below gets 0.
    EXPECT_EQ(find(""), -1);
    keyTableAdd(table, "", "ab", "long");
    keyTableAdd(table, "", "a", "short");
    // "ab" comes first, so typing "a" only ever reports a partial match.
    EXPECT_EQ(find("a"), 0);
    EXPECT_EQ(find("ab"), 1);
    EXPECT_STREQ(value, "long");
    // The entry has to begin with the typed text, not the other way round, so "abc" does not stop
    // at the shorter "ab".
    EXPECT_EQ(find("abc"), -1);
    EXPECT_EQ(find("b"), -1);
    EXPECT_EQ(find(""), 0);
}

TEST_F(KeyTableTest, AddingAnExistingKeyMovesItToTheEnd) {
    keyTableAdd(table, "", "x", "1");
    keyTableAdd(table, "", "y", "2");
    // The old "x" at position 1 goes, "y" moves up from 2 to 1, and the new "x" lands at 2, so the
    // count stays 2.
    keyTableAdd(table, "", "x", "3");
    EXPECT_EQ(keys(), (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(find("x"), 2);
    EXPECT_STREQ(value, "3");
    EXPECT_EQ(keyTableCount(table), 2);
}

TEST_F(KeyTableTest, ShadowedKeyIsAddedAgainAndDeletedWithItsTwin) {
    keyTableAdd(table, "", "ab", "1");
    keyTableAdd(table, "", "a", "2");
    // The exact "a" is not found behind "ab", so a second one is added.
    keyTableAdd(table, "", "a", "3");
    EXPECT_EQ(keys(), (std::vector<std::string>{"ab", "a", "a"}));
    // One call removes both exact twins and leaves "ab", which merely begins with "a". The 1
    // returned is therefore not the number of entries removed.
    EXPECT_EQ(keyTableDelete(table, "a"), 1);
    EXPECT_EQ(keys(), (std::vector<std::string>{"ab"}));
    EXPECT_EQ(keyTableDelete(table, "a"), -1);
    EXPECT_TRUE(heapIsConsistent());
}

TEST_F(KeyTableTest, GetCopiesNameKeyValueInThatOrder) {
    keyTableAdd(table, "<Up>", "#H", "k");
    char name[16], key[16], val[16];
    ASSERT_EQ(keyTableGet(table, 1, name, key, val, 16), Outcome::done);
    EXPECT_STREQ(name, "<Up>");
    EXPECT_STREQ(key, "#H");
    EXPECT_STREQ(val, "k");
    char one[16];
    // With one buffer passed three times, each copy overwrites the one before, so what is left
    // shows that the value is written last.
    ASSERT_EQ(keyTableGet(table, 1, one, one, one, 16), Outcome::done);
    EXPECT_STREQ(one, "k");
    // Positions run from 1 to the count; with one entry, both 2 and 0 are refused.
    EXPECT_EQ(keyTableGet(table, 2, name, key, val, 16), Outcome::failed);
    EXPECT_EQ(keyTableGet(table, 0, name, key, val, 16), Outcome::failed);
    // A text longer than the buffer is cut, never written past it.
    keyTableAdd(table, "", "long", "0123456789abcdefghij");
    char small[8];
    // A size of 8 leaves room for seven characters and the closing null.
    ASSERT_EQ(keyTableGet(table, 2, small, small, small, sizeof small), Outcome::done);
    EXPECT_STREQ(small, "0123456");
}

TEST(DefaultMaps, TwelveCursorKeysInOrder) {
    heapReleaseAll();
    // The tables must exist before the default maps can be put in them, and the heap is released
    // before both.
    createKeyTables();
    addDefaultMaps();
    ASSERT_EQ(keyTableCount(commandMaps), 12);
    const char* expected[][3] = {{"<Up>", "#H", "k"},     {"<Down>", "#P", "j"},   {"<Left>", "#K", "h"},
                                 {"<Right>", "#M", "l"},  {"<Home>", "#G", "1G"},  {"<End>", "#O", "G"},
                                 {"<PgUp>", "#I", "\x02"}, {"<PgDn>", "#Q", "\x06"}, {"<Insert>", "#R", "i"},
                                 {"<Del>", "#S", "x"},    {"^<Left>", "#s", "B"},  {"^<Right>", "#t", "W"}};
    for (std::int16_t i = 0; i < 12; ++i) {
        char name[16], key[16], val[16];
        ASSERT_EQ(keyTableGet(commandMaps, i + 1, name, key, val, 16), Outcome::done);
        EXPECT_STREQ(name, expected[i][0]);
        EXPECT_STREQ(key, expected[i][1]);
        EXPECT_STREQ(val, expected[i][2]);
    }
    EXPECT_EQ(keyTableCount(inputMaps) + keyTableCount(abbreviations) + keyTableCount(fileList), 0);
}

// The table commands read keys (the listing waits for Return), so they run
// on the editor's side, standing in for the line command that calls them.
struct TableCommandTest : ::testing::Test {
    // Declared before the session, so it is constructed first and destroyed last: the dispatcher
    // is there for the session's whole life.
    RecordingDispatcher dispatcher;
    Session session{{"a.txt"}, {{"a.txt", "text\n"}}};
    Outcome run(KeyTable* table, TableAction action, const char* kind, const std::string& rest) {
        // Static, so the lambda writes to this very variable instead of a captured copy. The rest
        // of the line is captured as a string of its own, which keeps its c_str valid when the key
        // runs the action.
        static Outcome result;
        dispatcher.action("Q", [=] { return result = tableCommand(*table, action, kind, rest.c_str()); });
        session.keys("Q");
        return result;
    }
};

TEST_F(TableCommandTest, MapWithNameKeyAndValue) {
    EXPECT_EQ(run(&commandMaps, TableAction::add, "macro", "_F1 #; :wq  now"), Outcome::done);
    char name[32], key[32], val[32];
    // The twelve default maps come first, so the new one is at 13. Its first word gave the name,
    // without the leading underscore, and the second gave the key.
    ASSERT_EQ(keyTableGet(commandMaps, 13, name, key, val, 32), Outcome::done);
    EXPECT_STREQ(name, "F1");
    EXPECT_STREQ(key, "#;");
    // Further blanks belong to the value.
    EXPECT_STREQ(val, ":wq  now");
}

TEST_F(TableCommandTest, KeyWithoutValueChangesNothing) {
    EXPECT_EQ(run(&commandMaps, TableAction::add, "macro", "zz"), Outcome::done);
    EXPECT_EQ(keyTableCount(commandMaps), 12);
}

TEST_F(TableCommandTest, UnmapOfAnUnknownKey) {
    EXPECT_EQ(run(&commandMaps, TableAction::remove, "macro", "zz"), Outcome::failed);
    EXPECT_EQ(session.messageLine(), "macro 'zz' not on list");
    EXPECT_EQ(session.attribute(0, 24), 0x70);
    EXPECT_EQ(run(&commandMaps, TableAction::remove, "macro", ""), Outcome::failed);
    // Removal goes by the key "#H", not by the name "<Up>", and takes the twelve defaults down to
    // 11.
    EXPECT_EQ(run(&commandMaps, TableAction::remove, "macro", "#H"), Outcome::done);
    EXPECT_EQ(keyTableCount(commandMaps), 11);
}

TEST_F(TableCommandTest, ListingAnEmptyTable) {
    // Adding with nothing after the command asks for a listing, and text of blanks alone counts as
    // nothing. The message is built from the kind with an "s" added.
    EXPECT_EQ(run(&inputMaps, TableAction::add, "macro", ""), Outcome::failed);
    EXPECT_EQ(session.messageLine(), "No macros active");
    EXPECT_EQ(run(&abbreviations, TableAction::add, "abbrev", "  "), Outcome::failed);
    EXPECT_EQ(session.messageLine(), "No abbrevs active");
}

TEST_F(TableCommandTest, ListingTheDefaultMaps) {
    // Bound here and not through run, because the command is still waiting for Return when the
    // keys call comes back and has no result to give yet.
    dispatcher.action("Q", [] { return tableCommand(commandMaps, TableAction::add, "macro", ""); });
    session.keys("Q");
    EXPECT_EQ(session.messageLine(), "Press return to continue");
    // Twelve entries scrolled up from the message line; names padded to
    // the tab width plus one, then the key, a tab and the value.
    EXPECT_EQ(session.row(12).substr(0, 18), "<Up>     #H      k");
    // The entries fill rows 12 to 23, so the seventh is on row 18 and the twelfth on row 23. The
    // control character in the value is shown as ^B.
    EXPECT_EQ(session.row(18).substr(0, 19), "<PgUp>   #I      ^B");
    EXPECT_EQ(session.row(23).substr(0, 18), "^<Right> #t      W");
    session.keys("\r");
    EXPECT_EQ(session.row(0).substr(0, 4), "text");
}

TEST_F(TableCommandTest, LongListingsPageEveryTwentyThreeEntries) {
    // Twelve defaults and twenty more make 32 entries: 23 before the pause and 9 after it. A key
    // other than Return leaves the pause standing.
    for (int i = 0; i < 20; ++i) keyTableAdd(commandMaps, "", ("k" + std::to_string(i)).c_str(), "v");
    dispatcher.action("Q", [] { return tableCommand(commandMaps, TableAction::add, "macro", ""); });
    session.keys("Q");
    EXPECT_EQ(session.messageLine(), "More -- press return");
    session.keys("x");
    EXPECT_EQ(session.messageLine(), "More -- press return");
    session.keys("\r");
    EXPECT_EQ(session.messageLine(), "Press return to continue");
    EXPECT_EQ(session.row(23).substr(0, 18), "         k19     v");
}

// A register of whole lines built on the test's side.
void fillRegister(char letter, std::vector<std::string> texts) {
    // The letter must be from 'a' to 'z', since it is turned straight into an index; 'A' would
    // fall before the array.
    Register* reg = namedRegisters[letter - 'a'];
    LineNode* first = nullptr;
    LineNode* last = nullptr;
    for (const std::string& text : texts) {
        LineNode* node = newLineNode(text.c_str());
        node->prev = last;
        if (last) last->next = node; else first = node;
        last = node;
    }
    // The count must match the length of the chain just linked.
    setRegister(reg, first, static_cast<std::int16_t>(texts.size()), RegisterState::owned, TextShape::lines);
}

TEST(RegisterMacro, FeedsTheLinesJoinedAsKeys) {
    RecordingDispatcher dispatcher;
    Session session({"a.txt"}, {{"a.txt", "text\n"}});
    dispatcher.action("@a", [] { return runRegisterMacro('a'); });
    dispatcher.action("@@", [] { return runRegisterMacro('@'); });
    dispatcher.action("@b", [] { return runRegisterMacro('b'); });
    dispatcher.action("@A", [] { return runRegisterMacro('A'); });
    int bells = session.bells();
    session.keys("@@");  // nothing has run yet
    session.keys("@b");  // empty
    session.keys("@A");  // not a register
    // Each of the three refused macros rings once.
    EXPECT_EQ(session.bells(), bells + 3);
    fillRegister('a', {"dw\n", "j\n"});
    session.keys("@a");
    session.keys("@@");
    // The fed keys are recorded as commands of their own behind the @ that fed them, and @@ runs
    // register a once more.
    EXPECT_EQ(dispatcher.commands(),
              (std::vector<std::string>{"@@", "@b", "@A", "@a", "dw", "j", "@@", "dw", "j"}));
}

TEST(RegisterMacro, StopsAddingLinesBeforeTheFeedIsFull) {
    RecordingDispatcher dispatcher;
    Session session({"a.txt"}, {{"a.txt", "text\n"}});
    dispatcher.action("@a", [] { return runRegisterMacro('a'); });
    fillRegister('a', {std::string(100, 'l') + "\n", std::string(30, 'h') + "\n"});
    session.keys("@a");
    // The second line would take the feed past 130 characters, so it is left out whole rather than
    // cut to fit. The feed still holds its text after the keys have been used.
    EXPECT_EQ(std::strlen(mapFeed), 100u);
}

}  // namespace
}  // namespace zu::test
