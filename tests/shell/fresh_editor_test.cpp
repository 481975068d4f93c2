// A fresh editor in the same process: an editor that ran before, and left
// every kind of state changed, must leave nothing of it to the next one.
// Each piece of state is probed by what the user can see of it, in a first
// editor, in one that has changed it all, and in a third that starts after
// it; the first and the third must see the same, probe by probe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/session.h"
#include "linecmd/tags.h"
#include "platform/platform_test_hooks.h"

namespace zu::test {
namespace {

// A buffer long enough to scroll, with lines that are safe to run as a
// macro ("jjj") and words to search, find and substitute.
std::string longFile(const std::string& name) {
    std::string text;
    for (int n = 1; n <= 60; ++n) text += name + " line " + std::to_string(n) + " alpha beta gamma\n";
    text += "jjj\n";
    return text;
}

SessionSetup twoFiles() {
    SessionSetup setup;
    setup.args = {"a.txt", "b.txt"};
    setup.files = {{"a.txt", longFile("a")},
                   {"b.txt", longFile("b")},
                   {"tags", "target\ta.txt\t/^a line 30 alpha beta gamma$/\n"}};
    return setup;
}

// The keys that show one piece of state, typed in a fresh editor.
struct Probe {
    const char* name;
    std::string keys;
};

// Register and mark letters, each put (or gone to) in turn.
std::string forEachLetter(const std::string& before, const std::string& after) {
    std::string keys;
    for (char c = 'a'; c <= 'z'; ++c) keys += before + c + after;
    return keys;
}

const std::vector<Probe>& probes() {
    static const std::vector<Probe> all = {
        {"the window as the file is loaded", ""},
        {"the column j keeps", "jj"},
        {"the options (:se all)", ":se all\r"},
        {"the command maps (:map)", ":map\r"},
        {"the input maps (:map!)", ":map!\r"},
        {"the abbreviations (:ab)", ":ab\r"},
        {"the file list (:ar)", ":ar\r"},
        {"the file information (:f)", ":f\r"},
        {"the last search (n)", "n"},
        {"the last search backwards (N)", "N"},
        {"the last character find (;)", ";"},
        {"the last character find back (,)", ","},
        {"the last substitute (&)", "&"},
        {"the last command (.)", "."},
        {"the undo record (u)", "u"},
        {"the last macro (@@)", "@@"},
        {"the unnamed register (p)", "p"},
        {"the named registers (\"ap ... \"zp)", forEachLetter("\"", "p")},
        {"the marks ('a ... 'z)", forEachLetter("'", "")},
        {"the line U puts back (U)", "jxU"},
        {"the alternate file (^^)", "\x1e"},
        {"the tags file (:tag)", ":tag target\r"},
        {"an input run (A, typed text, Escape)", "Aend\x1b"},
        {"an input run with a line break (o)", "oone\rtwo\x1b"},
        {"a write (:w)", ":w probe.txt\r"},
        {"the quit (:q)", ":q\r"},
    };
    return all;
}

// What the user sees after a probe's keys: every row of the screen, where
// the cursor is in the buffer, and the bells rung.
std::string seen(const Session& session, int bellsBefore) {
    std::string text;
    for (int r = 0; r < 25; ++r) text += session.rowText(r) + "\n";
    text += "cursor " + std::to_string(session.cursorLine()) + "," + std::to_string(session.cursorColumn());
    text += " bells " + std::to_string(session.bells() - bellsBefore);
    if (session.exited()) text += " exited: " + session.exitMessage();
    return text;
}

// A fresh editor on the two files, the probe's keys typed in it.
std::string probeFreshEditor(const Probe& probe) {
    Session session(twoFiles());
    int bells = session.bells();
    session.keys(probe.keys);
    return seen(session, bells);
}

char otherTagsFile[] = "other-tags";

// Every kind of state changed, and left so.
void changeEverything(Session& session) {
    // The file list and the alternate file: on to the second file.
    session.keys(":n\r");
    // The window and the column j keeps.
    session.keys("40G$");
    // Options, maps and abbreviations.
    session.keys(":se ai ic nows sw=3 ts=5 nomagic list\r");
    session.keys(":map q dd\r:map! zz ZZTOP\r:ab teh the\r");
    // Marks and every register, the unnamed and the insert register.
    session.keys(forEachLetter("m", "j"));
    session.keys("61G" + forEachLetter("\"", "yy") + "yy");
    // A macro, a search each way, a character find, a substitute.
    session.keys("1G@a/gamma\r?beta\rfa;:s/alpha/ALPHA/\r");
    // An input run with autoindent, which "." and u remember.
    session.keys("o    indented\rmore\x1b");
    // A "." broken off by a pattern error, which leaves the repeat running.
    session.keys("d/[\r.");
    // The tags file, and a disk that takes no byte.
    tagsFileName = otherTagsFile;
    failWritesAfter(0);
    // Refused with the buffer changed: the editor is left running.
    session.keys(":q\r");
    ASSERT_FALSE(session.exited()) << session.exitMessage();
}

// Each probe in an editor of its own, so that what one probe does can
// neither hide nor show what another looks at. The probes are first typed
// in fresh editors that no changed one has gone before; then, for each
// probe, an editor changes everything and a fresh editor after it is probed
// again.
TEST(FreshEditor, AnEditorBeforeLeavesNothingToTheNext) {
    std::vector<std::string> first;
    for (const Probe& probe : probes()) first.push_back(probeFreshEditor(probe));
    for (std::size_t i = 0; i < probes().size(); ++i) {
        {
            Session session(twoFiles());
            changeEverything(session);
        }
        EXPECT_EQ(probeFreshEditor(probes()[i]), first[i]) << "a fresh editor differs in " << probes()[i].name;
    }
}

}  // namespace
}  // namespace zu::test
