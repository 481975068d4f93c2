// The ! operator: which lines each motion hands to the command, what takes
// their place, that u brings them back, and that a failure of any kind
// leaves the text as it was. Real commands of the system do the filtering,
// through /bin/sh; the temporary files are looked for afterwards.
#include <gtest/gtest.h>

#include "edit/filter.h"
#include "edit_test_support.h"
#include "platform/platform_test_support.h"
#include "text/memory_guard.h"

namespace zu::test {
namespace {

// A session whose temporary directory is watched for files left behind.
struct FilterSession {
    ScratchDir tmp;
    ScopedEnv noComspec{"COMSPEC", nullptr};
    EditSession edit;
    Session& s;

    explicit FilterSession(const Lines& lines) : edit(lines, {{"TMPDIR", tmp.path()}}), s(edit.session) {}
    int bellsAfter(const std::string& keys) { return edit.bellsAfter(keys); }
    std::string leftInTmp() const {
        std::string names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.path(), ignored))
            names += entry.path().filename().string() + " ";
        return names;
    }
    bool pzutempInWorkingDirectory() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(s.directory(), ignored))
            if (entry.path().filename().string().rfind("pzutemp", 0) == 0) return true;
        return false;
    }
};

const Lines SIX{"f", "e", "d", "c", "b", "a"};
const Lines PARAGRAPHS{"c", "b", "a", "", "z", "y"};

struct RangeCase {
    const char* name;
    Lines before;
    std::string keys;  // up to and including the command and its Return
    Lines after;
};

// Each motion gives the lines the command sees; the rest of the buffer
// stays, and u gives back exactly the old lines.
TEST(Filter, EachMotionHandsItsLinesToTheCommand) {
    const std::vector<RangeCase> cases = {
        {"!! the cursor line", SIX, "jj!!tr a-z A-Z\r", {"f", "e", "D", "c", "b", "a"}},
        {"a count before ! is not used", SIX, "jj3!!tr a-z A-Z\r", {"f", "e", "D", "c", "b", "a"}},
        {"!j two lines", SIX, "!jsort\r", {"e", "f", "d", "c", "b", "a"}},
        {"!2j three lines", SIX, "!2jsort\r", {"d", "e", "f", "c", "b", "a"}},
        {"!k the line above too", SIX, "jj!ksort\r", {"f", "d", "e", "c", "b", "a"}},
        {"!3G to line 3", SIX, "5G!3Gsort\r", {"f", "e", "b", "c", "d", "a"}},
        {"!l is the cursor line", SIX, "!ltr a-z A-Z\r", {"F", "e", "d", "c", "b", "a"}},
        {"!3w is three lines", SIX, "!3wtr a-z A-Z\r", {"F", "E", "D", "c", "b", "a"}},
        {"!} through the line that ends the paragraph", PARAGRAPHS, "!}sort\r", {"", "a", "b", "c", "z", "y"}},
        {"!'a to a mark's line", SIX, "4Gma1G!'asort\r", {"c", "d", "e", "f", "b", "a"}},
        {"!/ to the line of the match", {"c", "b", "x a", "0", "1"}, "!/a\rsort\r", {"b", "c", "x a", "0", "1"}},
        {"!? back to the line of the match", {"0", "1", "x c", "b", "ab"}, "G$!?c\rsort\r",
         {"0", "1", "ab", "b", "x c"}},
        // Unlike d?, the cursor line is in although the cursor is at its
        // column 0.
        {"!? from column 0 takes the cursor line too", {"0", "1", "x c", "b", "a"}, "G!?c\rsort\r",
         {"0", "1", "a", "b", "x c"}},
        {"output longer than the range", SIX, "!!printf 'one\\ntwo\\n'\r", {"one", "two", "e", "d", "c", "b", "a"}},
        {"output with CR LF gives lines without CR", SIX, "!!printf 'x\\r\\ny\\r\\n'\r",
         {"x", "y", "e", "d", "c", "b", "a"}},
        // The input file has plain line ends: the command sees "f" and its
        // newline, two bytes.
        {"the command sees no CR", SIX, "!!wc -c | tr -d ' '\r", {"2", "e", "d", "c", "b", "a"}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FilterSession f(c.before);
        EXPECT_EQ(f.bellsAfter(c.keys), 0);
        EXPECT_EQ(f.s.lines(), c.after);
        EXPECT_TRUE(modifiedFlag);
        EXPECT_EQ(checkLineList(), nullptr);
        EXPECT_EQ(f.leftInTmp(), "");
        EXPECT_FALSE(f.pzutempInWorkingDirectory());
        EXPECT_EQ(f.bellsAfter("u"), 0);
        EXPECT_EQ(f.s.lines(), c.before);
    }
}

const Lines WORDS{"alpha", "bravo", "charlie", "delta", "echo", "foxtrot"};
const Lines TWO_PARAGRAPHS{"a", "b", "", "c", "d", "", "e"};
const Lines SENTENCES{"Zero.", "One two", "three.  Four", "five.  Six.", "Seven.", "Eight."};

// What each target gives the filter: whole lines from the earlier to the
// later of the cursor line and the target's line, wherever the columns
// are. A line that only its column 0 reaches is in, as the cursor line is
// when the cursor is at column 0; the character operators leave such a line
// out (see the test below). The command marks every line it is given.
TEST(Filter, ATargetGivesWholeLinesWhateverItsColumn) {
    const std::string mark = "sed 's/^/>/'\r";
    const std::vector<RangeCase> cases = {
        {"/ to column 0 of a later line", WORDS, "2G!/^d\r" + mark,
         {"alpha", ">bravo", ">charlie", ">delta", "echo", "foxtrot"}},
        {"/ to a later column of a later line", WORDS, "2G!/lt\r" + mark,
         {"alpha", ">bravo", ">charlie", ">delta", "echo", "foxtrot"}},
        {"/ within the cursor line", WORDS, "2G!/v\r" + mark,
         {"alpha", ">bravo", "charlie", "delta", "echo", "foxtrot"}},
        {"? from column 0 to column 0", WORDS, "4G!?^b\r" + mark,
         {"alpha", ">bravo", ">charlie", ">delta", "echo", "foxtrot"}},
        {"? from column 0 to a later column", WORDS, "4G!?r\r" + mark,
         {"alpha", "bravo", ">charlie", ">delta", "echo", "foxtrot"}},
        {"? from a later column", WORDS, "4Gll!?^b\r" + mark,
         {"alpha", ">bravo", ">charlie", ">delta", "echo", "foxtrot"}},
        {"'a at column 0 of a later line", WORDS, "4Gma2G!'a" + mark,
         {"alpha", ">bravo", ">charlie", ">delta", "echo", "foxtrot"}},
        {"'a at a later column of a later line", WORDS, "4G$ma2G!'a" + mark,
         {"alpha", ">bravo", ">charlie", ">delta", "echo", "foxtrot"}},
        {"'a above, from column 0", WORDS, "2Gllma4G!'a" + mark,
         {"alpha", ">bravo", ">charlie", ">delta", "echo", "foxtrot"}},
        {"} through the empty line that ends the paragraph", TWO_PARAGRAPHS, "!}" + mark,
         {">a", ">b", ">", "c", "d", "", "e"}},
        {"} from the paragraph after an empty line", TWO_PARAGRAPHS, "4G!}" + mark,
         {"a", "b", "", ">c", ">d", ">", "e"}},
        {") to a sentence starting within a later line", SENTENCES, "2G!)" + mark,
         {"Zero.", ">One two", ">three.  Four", "five.  Six.", "Seven.", "Eight."}},
        // The sentence target itself ends with the line before when the
        // next sentence starts a line, so that line is not filtered.
        {") to a sentence starting a later line", SENTENCES, "4GfS!)" + mark,
         {"Zero.", "One two", "three.  Four", ">five.  Six.", "Seven.", "Eight."}},
        {"( back from column 0", SENTENCES, "5G!(" + mark,
         {"Zero.", "One two", "three.  Four", ">five.  Six.", ">Seven.", "Eight."}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FilterSession f(c.before);
        EXPECT_EQ(f.bellsAfter(c.keys), 0);
        EXPECT_EQ(f.s.lines(), c.after);
        EXPECT_EQ(checkLineList(), nullptr);
        EXPECT_EQ(f.bellsAfter("u"), 0);
        EXPECT_EQ(f.s.lines(), c.before);
    }
}

// d, y and c with the same targets keep the character operators' rule: a
// far end at column 0 of a later line ends the region with the line before,
// so that line and its first character stay.
TEST(Filter, CharacterOperatorsStillStopBeforeALineStartTarget) {
    struct Case {
        const char* name;
        std::string keys;
        Lines after;
        Lines unnamed;
    };
    const std::vector<Case> cases = {
        {"d/ to column 0 of a later line", "2Gd/^d\r", {"alpha", "", "delta", "echo", "foxtrot"},
         {"bravo\n", "charlie\n"}},
        {"d? from column 0", "4Gd?^b\r", {"alpha", "", "delta", "echo", "foxtrot"}, {"bravo\n", "charlie\n"}},
        {"y? from column 0", "4Gy?r\r", WORDS, {"rlie"}},
        {"c/ to column 0 of a later line", "2Gc/^d\rX\033", {"alpha", "X", "delta", "echo", "foxtrot"},
         {"bravo\n", "charlie\n"}},
        {"d'a stays whole lines", "4Gma2Gd'a", {"alpha", "echo", "foxtrot"}, {"bravo\n", "charlie\n", "delta\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditSession e(WORDS);
        Session& s = e.session;
        EXPECT_EQ(e.bellsAfter(c.keys), 0);
        EXPECT_EQ(s.lines(), c.after);
        EXPECT_EQ(registerTexts(unnamedRegister), c.unnamed);
    }
}

// The whole buffer: the buffer keeps one more empty line at its end, the
// line that makes the swap an ordinary one, and u gives the old lines back
// above it.
TEST(Filter, WholeBufferGetsOneMoreEmptyLine) {
    FilterSession f(SIX);
    EXPECT_EQ(f.bellsAfter("!Gsort\r"), 0);
    EXPECT_EQ(f.s.lines(), (Lines{"a", "b", "c", "d", "e", "f", ""}));
    EXPECT_EQ(f.bellsAfter("u"), 0);
    EXPECT_EQ(f.s.lines(), (Lines{"f", "e", "d", "c", "b", "a", ""}));
    // The file written afterwards has the line ends the file had (LF).
    f.s.keys("u:w\r");
    EXPECT_EQ(f.s.file("a.txt"), "a\nb\nc\nd\ne\nf\n\n");
}

// A command that writes nothing takes the range away; u brings it back.
TEST(Filter, EmptyOutputRemovesTheRange) {
    const char* commands[] = {"false", "cat > /dev/null", "grep zzz"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        FilterSession f(SIX);
        EXPECT_EQ(f.bellsAfter(std::string("j!j") + command + "\r"), 0);
        EXPECT_EQ(f.s.lines(), (Lines{"f", "c", "b", "a"}));
        EXPECT_EQ(f.leftInTmp(), "");
        EXPECT_EQ(f.bellsAfter("u"), 0);
        EXPECT_EQ(f.s.lines(), SIX);
    }
}

// The command reads and writes the lines only as its standard input and
// output: the temporary directory shows no file of the filter's even while
// the command runs, so nothing of them can be left behind there.
TEST(Filter, TheFilesHaveNoNameWhileTheCommandRuns) {
    FilterSession f(SIX);
    EXPECT_EQ(f.bellsAfter("!jls -A \"$TMPDIR\"; sort\r"), 0);
    EXPECT_EQ(f.s.lines(), (Lines{"e", "f", "d", "c", "b", "a"}));
    EXPECT_EQ(f.leftInTmp(), "");
}

struct FailureCase {
    const char* name;
    std::string keys;
    const char* message;  // on the message line afterwards, "" for any
};

// Every failure rings the bell and leaves the text, the undo record and
// the temporary directory as they were.
TEST(Filter, FailuresLeaveTheLinesAsTheyWere) {
    const std::string tooLong = "awk 'BEGIN { while (n++ < 600) printf \"x\"; print \"\" }'";
    const std::vector<FailureCase> cases = {
        {"a command that does not exist", "!!no-such-command-zu 2>/dev/null\r", ""},
        {"a command that is not executable", "!!/dev/null 2>/dev/null\r", ""},
        {"an empty command", "!!\r", ""},
        {"input cancelled", "!!\b", ""},
        {"a backquote names no lines", "mb!`b", ""},
        {"a motion outside the table", "!e", ""},
        {"a count past the last line", "!9j", ""},
        {"a search that finds nothing", "!/zzz\r", "Pattern not found"},
        {"Ctrl-C kills the command", "!jsort; kill -INT $$\r", ""},
        // The terminal sends Ctrl-C to the editor as well as the command;
        // a command that goes on to end normally has still been cut short.
        {"Ctrl-C reaches the editor", "!jkill -INT $PPID; sort\r", ""},
        {"an output line too long", "!!" + tooLong + "\r", "Line too long"},
        {"output that is not text", "!!printf 'a\\0b\\n'\r", "File is empty or non-ASCII"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        FilterSession f(SIX);
        f.s.keys("x");  // something for u to take back
        const Lines before = f.s.lines();
        const std::vector<int> undoBefore = undoFields();
        EXPECT_EQ(f.bellsAfter(c.keys), 1);
        EXPECT_EQ(f.s.lines(), before);
        EXPECT_EQ(undoFields(), undoBefore);
        EXPECT_NE(f.s.messageLine().find(c.message), std::string::npos) << f.s.messageLine();
        EXPECT_EQ(f.leftInTmp(), "");
        EXPECT_FALSE(f.pzutempInWorkingDirectory());
        // The editor goes on: the change before the filter is still the one
        // u takes back.
        EXPECT_EQ(f.bellsAfter("u"), 0);
        EXPECT_EQ(f.s.line(0), "f");
    }
}

// A pattern error abandons the filter before any file exists, and the
// editor reads keys again.
TEST(Filter, PatternErrorAbandonsTheFilter) {
    FilterSession f(SIX);
    f.s.keys("!/\\(\r");
    EXPECT_EQ(f.s.lines(), SIX);
    EXPECT_EQ(f.leftInTmp(), "");
    EXPECT_EQ(f.bellsAfter("!!sort\r"), 0);
}

// Nowhere to make the temporary files: the filter fails before the
// command runs.
TEST(Filter, NoTemporaryDirectoryFails) {
    ScopedEnv noComspec{"COMSPEC", nullptr};
    EditSession e(SIX, {{"TMPDIR", "/nonexistent/tmp"}});
    EXPECT_EQ(e.bellsAfter("!!touch ran\r"), 1);
    EXPECT_EQ(e.session.lines(), SIX);
    EXPECT_FALSE(e.session.fileExists("ran"));
}

}  // namespace
}  // namespace zu::test
