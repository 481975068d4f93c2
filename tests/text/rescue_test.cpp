// The rescue of unsaved text: where the rescue file goes (never over an
// existing file), that it holds exactly what a write of the whole buffer
// would put on disk, and that a damaged line list cannot hang it.
#include "text/rescue.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "harness/session.h"
#include "platform/platform_test_support.h"
#include "platform/program.h"
#include "platform/rescue_file.h"
#include "text/text_test_support.h"

namespace zu::test {
namespace {

unsigned fileMode(const std::string& name) {
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A buffer in a scratch working directory, with a home directory of its
// own, so that no test writes into the real one.
class RescueTest : public TextStoreTest {
protected:
    void SetUp() override {
        TextStoreTest::SetUp();
        ASSERT_FALSE(scratch_.path().empty());
        work_ = scratch_ / "work";
        home_ = scratch_ / "home";
        std::filesystem::create_directories(work_);
        std::filesystem::create_directories(home_);
        cwd_ = std::make_unique<WorkingDirectory>(work_);
        homeEnv_ = std::make_unique<ScopedEnv>("HOME", home_.c_str());
        rescueFileStart();
    }
    void TearDown() override {
        homeEnv_.reset();
        cwd_.reset();
        TextStoreTest::TearDown();
    }

    // The name as the test writes it: "~/" stands for the home directory.
    std::string place(const std::string& name) const {
        return name.rfind("~/", 0) == 0 ? home_ + "/" + name.substr(2) : name;
    }

    ScratchDir scratch_;
    std::string work_;
    std::string home_;
    std::unique_ptr<WorkingDirectory> cwd_;
    std::unique_ptr<ScopedEnv> homeEnv_;
};

struct NameCase {
    const char* what;
    const char* fileName;
    std::vector<std::string> existing;  // files (or, ending in "/", directories) made first
    const char* linkInTheWay;           // a symbolic link made first, to "victim"
    const char* expected;
};

TEST_F(RescueTest, NameNeverTakesTheKeyOfAnExistingFile) {
    const NameCase cases[] = {
        {"beside the file", "notes.txt", {}, nullptr, "notes.txt.rescue"},
        {"a number added", "notes.txt", {"notes.txt.rescue"}, nullptr, "notes.txt.rescue1"},
        {"numbers counted on", "notes.txt", {"notes.txt.rescue", "notes.txt.rescue1"}, nullptr, "notes.txt.rescue2"},
        {"a link is not written through", "notes.txt", {}, "notes.txt.rescue", "notes.txt.rescue1"},
        {"in the file's own directory", "sub/notes.txt", {"sub/"}, nullptr, "sub/notes.txt.rescue"},
        {"no such directory: home", "gone/notes.txt", {}, nullptr, "~/notes.txt.rescue"},
        {"home numbered too", "gone/notes.txt", {"~/notes.txt.rescue"}, nullptr, "~/notes.txt.rescue1"},
        {"no file name", "", {}, nullptr, "zu.rescue"},
        {"no file name, taken", "", {"zu.rescue"}, nullptr, "zu.rescue1"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& dir : {work_, home_})
            for (const std::string& name : entries(dir)) std::filesystem::remove_all(dir + "/" + name);
        for (const std::string& name : c.existing) {
            if (name.back() == '/') {
                std::filesystem::create_directories(place(name));
            } else {
                writeFile(place(name), "old");
            }
        }
        if (c.linkInTheWay) ::symlink("victim", c.linkInTheWay);

        buildBuffer({"one", "two"});
        modifiedFlag = 'y';
        ::mode_t oldMask = ::umask(0);  // the file is private whatever the umask
        int result = rescueBuffer(c.fileName);
        ::umask(oldMask);
        ASSERT_EQ(result, 0);
        std::string expected = place(c.expected);
        ASSERT_NE(rescuedFileName(), nullptr);
        EXPECT_EQ(std::string(rescuedFileName()), expected);
        EXPECT_EQ(readFile(expected), "one\r\ntwo\r\n");
        EXPECT_EQ(fileMode(expected), 0600u);
        for (const std::string& name : c.existing) {
            if (name.back() != '/') {
                EXPECT_EQ(readFile(place(name)), "old") << name;
            }
        }
        EXPECT_FALSE(std::filesystem::exists(work_ + "/victim"));
    }
}

TEST_F(RescueTest, NothingIsWrittenWithoutUnsavedChanges) {
    buildBuffer({"one"});
    modifiedFlag = 'n';
    EXPECT_EQ(rescueBuffer("notes.txt"), 1);
    EXPECT_EQ(rescuedFileName(), nullptr);
    EXPECT_TRUE(entries(work_).empty());
    EXPECT_TRUE(entries(home_).empty());
}

struct DamageCase {
    const char* what;
    void (*damage)();
    const char* expected;
};

TEST_F(RescueTest, DamagedListIsWalkedNoFurtherThanItsLineCount) {
    const DamageCase cases[] = {
        {"a loop back to the first line", [] { tailNode->prev->next = headNode->next; },
         "one\r\ntwo\r\nthree\r\n"},
        {"a loop onto itself", [] { headNode->next->next = headNode->next; }, "one\r\none\r\none\r\n"},
        {"fewer lines than counted", [] { lastLineNo = 20; }, "one\r\ntwo\r\nthree\r\n"},
        {"a null link", [] { headNode->next->next->next = nullptr; }, "one\r\ntwo\r\n"},
        {"a null text", [] { headNode->next->next->text = nullptr; }, "one\r\n"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("notes.txt.rescue");
        buildBuffer({"one", "two", "three"});
        modifiedFlag = 'y';
        c.damage();
        ASSERT_EQ(rescueBuffer("notes.txt"), 0);
        EXPECT_EQ(readFile("notes.txt.rescue"), c.expected);
    }
}

TEST_F(RescueTest, ReportNamesTheFileOnceOrSaysTheTextIsLost) {
    buildBuffer({"one"});
    modifiedFlag = 'y';
    ASSERT_EQ(rescueBuffer("notes.txt"), 0);
    testing::internal::CaptureStderr();
    reportRescue();
    reportRescue();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "zu: unsaved text rescued in \"notes.txt.rescue\"\n");

    // No directory beside the file and no home directory: nowhere to go.
    ScopedEnv noHome("HOME", nullptr);
    rescueFileStart();
    EXPECT_EQ(rescueBuffer("gone/notes.txt"), -1);
    EXPECT_EQ(rescuedFileName(), nullptr);
    testing::internal::CaptureStderr();
    reportRescue();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "zu: unsaved text could not be rescued\n");
}

TEST_F(RescueTest, RescueThatCannotBeCompletedLeavesNoPartFile) {
    // Writes beyond a few bytes fail (as on a full disk), in both places.
    std::vector<std::string> lines(2000, "a line of text that takes room");
    buildBuffer(lines);
    modifiedFlag = 'y';
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 100;
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int result = rescueBuffer("notes.txt");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(entries(work_).empty());
    EXPECT_TRUE(entries(home_).empty());
}

// The whole editor: the rescue installed at start-up, on the current file.
class EditorRescue : public ::testing::Test {
protected:
    SessionSetup setup(const std::string& text) {
        SessionSetup s;
        s.args = {"a.txt"};
        s.files = {{"a.txt", text}};
        s.environment = {{"HOME", home_.path()}};
        return s;
    }
    ScratchDir home_;
};

TEST_F(EditorRescue, RescueFileHoldsWhatAWriteOfTheBufferWouldPut) {
    // The rescue ends its lines as the file did, as a write would.
    const struct {
        const char* original;
        const char* rescued;
    } cases[] = {
        {"one\n\ttwo\r x\n\nlast\n", "ne\ncr\rhere\n\ttwo\r x\n"},
        {"one\r\n\ttwo\r x\r\n\r\nlast\r\n", "ne\r\ncr\rhere\r\n\ttwo\r x\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.original);
        Session s(setup(c.original));
        // Changes of several kinds: a deleted character, an inserted line
        // with a carriage return typed through ^V, lines deleted.
        s.keys("x");
        s.keys(std::string("ocr\x16\rhere") + ESC);
        s.keys("Gdk");
        ASSERT_EQ(s.lines(), (std::vector<std::string>{"ne", "cr\rhere", "\ttwo\r x"}));
        rescueUnsavedText();
        rescueUnsavedText();  // once per run
        s.keys(":w copy.txt\r");
        ASSERT_TRUE(s.fileExists("copy.txt"));
        EXPECT_EQ(s.file("a.txt.rescue"), c.rescued);
        EXPECT_EQ(s.file("a.txt.rescue"), s.file("copy.txt"));
        EXPECT_FALSE(s.fileExists("a.txt.rescue1"));
        EXPECT_EQ(fileMode(s.path("a.txt.rescue")), 0600u);
        EXPECT_EQ(s.file("a.txt"), c.original);
        EXPECT_TRUE(entries(home_.path()).empty());
    }
}

TEST_F(EditorRescue, FatalErrorRescuesAQuitDoesNot) {
    {
        Session s(setup("one\ntwo\nthree\n"));
        s.keys("x");
        // The list holds one line more than counted: the check after the
        // next change finds it damaged and ends the program.
        lastLineNo = static_cast<std::int16_t>(lastLineNo - 1);
        s.keys(std::string("iab") + ESC);
        ASSERT_TRUE(s.exited());
        EXPECT_EQ(s.exitMessage(), "Corrupted pointer structure - program must abort");
        // What the count reaches of the list is saved.
        EXPECT_EQ(s.file("a.txt.rescue"), "abne\ntwo\n");
    }
    {
        Session s(setup("one\ntwo\n"));
        s.keys("x:q!\r");
        ASSERT_TRUE(s.exited());
        EXPECT_FALSE(s.fileExists("a.txt.rescue"));
    }
}

}  // namespace
}  // namespace zu::test
