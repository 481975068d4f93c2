// The rescue of unsaved text: where the rescue file goes (never over an
// existing file; the temporary directory when nothing else takes it), that
// it holds exactly what a write of the whole buffer would put on disk,
// that a file of its name is always whole (a signal in the middle waits,
// a fault removes what was written), that a damaged line list cannot hang
// it, and that a failed load, which leaves nothing of the user's, rescues
// nothing.
#include "text/rescue.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "harness/session.h"
#include "platform/platform_test_hooks.h"
#include "platform/platform_test_support.h"
#include "platform/program.h"
#include "platform/rescue_file.h"
#include "platform/terminal.h"
#include "text/line_ends.h"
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

// A buffer in a scratch working directory, with a home and a temporary
// directory of its own, so that no test writes into the real ones.
class RescueTest : public TextStoreTest {
protected:
    void SetUp() override {
        TextStoreTest::SetUp();
        ASSERT_FALSE(scratch_.path().empty());
        work_ = scratch_ / "work";
        home_ = scratch_ / "home";
        temp_ = scratch_ / "tmp";
        std::filesystem::create_directories(work_);
        std::filesystem::create_directories(home_);
        std::filesystem::create_directories(temp_);
        cwd_ = std::make_unique<WorkingDirectory>(work_);
        homeEnv_ = std::make_unique<ScopedEnv>("HOME", home_.c_str());
        tempEnv_ = std::make_unique<ScopedEnv>("TMPDIR", temp_.c_str());
        rescueFileStart();
        // The buffer of a new file, whatever an editor before left.
        freshTextLayer();
    }
    void TearDown() override {
        tempEnv_.reset();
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
    std::string temp_;
    std::unique_ptr<WorkingDirectory> cwd_;
    std::unique_ptr<ScopedEnv> homeEnv_;
    std::unique_ptr<ScopedEnv> tempEnv_;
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
        modifiedFlag = true;
        ::mode_t oldMask = ::umask(0);  // the file is private whatever the umask
        RescueOutcome result = rescueBuffer(c.fileName);
        ::umask(oldMask);
        ASSERT_EQ(result, RescueOutcome::written);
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

struct TempCase {
    const char* what;
    const char* home;                   // HOME, under the scratch directory; null: unset
    std::vector<std::string> existing;  // files in the temporary directory made first
    const char* linkInTheWay;           // a symbolic link there made first, to "victim"
    const char* expected;               // the name it gets there
};

TEST_F(RescueTest, WhenNoOtherPlaceTakesItTheTemporaryDirectoryDoes) {
    const TempCase cases[] = {
        {"no home directory", nullptr, {}, nullptr, "notes.txt.rescue"},
        {"the home directory gone", "gone", {}, nullptr, "notes.txt.rescue"},
        {"numbered there too", nullptr, {"notes.txt.rescue"}, nullptr, "notes.txt.rescue1"},
        {"a link there is not written through", nullptr, {}, "notes.txt.rescue", "notes.txt.rescue1"},
    };
    for (const TempCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : entries(temp_)) std::filesystem::remove_all(temp_ + "/" + name);
        for (const std::string& name : c.existing) writeFile(temp_ + "/" + name, "old");
        if (c.linkInTheWay) ::symlink((temp_ + "/victim").c_str(), (temp_ + "/" + c.linkInTheWay).c_str());
        std::string home = c.home ? scratch_ / c.home : "";
        ScopedEnv homeEnv("HOME", c.home ? home.c_str() : nullptr);
        rescueFileStart();

        buildBuffer({"one", "two"});
        modifiedFlag = true;
        ::mode_t oldMask = ::umask(0);
        RescueOutcome result = rescueBuffer("gone/notes.txt");
        ::umask(oldMask);
        ASSERT_EQ(result, RescueOutcome::written);
        const std::string expected = temp_ + "/" + c.expected;
        ASSERT_NE(rescuedFileName(), nullptr);
        EXPECT_EQ(std::string(rescuedFileName()), expected);
        EXPECT_EQ(readFile(expected), "one\r\ntwo\r\n");
        EXPECT_EQ(fileMode(expected), 0600u);
        for (const std::string& name : c.existing) EXPECT_EQ(readFile(temp_ + "/" + name), "old") << name;
        EXPECT_FALSE(std::filesystem::exists(temp_ + "/victim"));
        // The report names where it went.
        testing::internal::CaptureStderr();
        reportRescue();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "zu: unsaved text rescued in \"" + expected + "\"\n");
        EXPECT_TRUE(entries(home_).empty());
    }

    // Without TMPDIR it is /tmp.
    ScopedEnv noHome("HOME", nullptr);
    ScopedEnv noTemp("TMPDIR", nullptr);
    rescueFileStart();
    const std::string name = "zu-rescue-test-" + std::to_string(::getpid()) + ".txt";
    buildBuffer({"one"});
    modifiedFlag = true;
    ASSERT_EQ(rescueBuffer(("gone/" + name).c_str()), RescueOutcome::written);
    ASSERT_NE(rescuedFileName(), nullptr);
    const std::string rescued = rescuedFileName();
    EXPECT_EQ(rescued.rfind("/tmp/" + name + ".rescue", 0), 0u) << rescued;
    EXPECT_EQ(readFile(rescued), "one\r\n");
    EXPECT_EQ(fileMode(rescued), 0600u);
    std::filesystem::remove(rescued);
}

// What the working directory held in the middle of a rescue.
std::vector<std::string> seenMidway;

TEST_F(RescueTest, FileHasItsNameOnlyOnceItIsWhole) {
    // More than the rescue holds back before writing, so that the middle
    // comes while text is still to come.
    std::vector<std::string> lines(3000, "a line of text that takes room");
    std::string whole;
    for (const std::string& line : lines) whole += line + "\r\n";
    buildBuffer(lines);
    modifiedFlag = true;
    interruptRescueAfter(1, [] { seenMidway = entries("."); });
    ASSERT_EQ(rescueBuffer("notes.txt"), RescueOutcome::written);
    ASSERT_EQ(seenMidway.size(), 1u);
    EXPECT_NE(seenMidway[0].rfind("notes.txt.rescue", 0), 0u) << seenMidway[0];
    EXPECT_EQ(entries(work_), std::vector<std::string>{"notes.txt.rescue"});
    EXPECT_TRUE(readFile("notes.txt.rescue") == whole) << readFile("notes.txt.rescue").size() << " bytes";

    // A name taken while the text was written is not taken from its owner.
    std::filesystem::remove("notes.txt.rescue");
    rescueFileStart();
    interruptRescueAfter(1, [] { writeFile("notes.txt.rescue", "someone else's"); });
    ASSERT_EQ(rescueBuffer("notes.txt"), RescueOutcome::written);
    EXPECT_EQ(readFile("notes.txt.rescue"), "someone else's");
    EXPECT_TRUE(readFile("notes.txt.rescue1") == whole) << readFile("notes.txt.rescue1").size() << " bytes";
    EXPECT_EQ(entries(work_), (std::vector<std::string>{"notes.txt.rescue", "notes.txt.rescue1"}));
}

// How the rescue began, and what comes in the middle of it.
enum class RescueStart { terminateSignal, fatalError };
enum class RescueEnd { whole, removed, unnamed };

struct InterruptCase {
    const char* what;
    RescueStart start;
    int interrupting;
    RescueEnd end;
};

int interruptingSignal = 0;

TEST_F(RescueTest, SignalInTheMiddleOfARescueNeverLeavesAPartOfItAsTheRescue) {
    const InterruptCase cases[] = {
        {"SIGQUIT during a terminate's rescue", RescueStart::terminateSignal, SIGQUIT, RescueEnd::whole},
        {"SIGUSR1 during a fatal error's rescue", RescueStart::fatalError, SIGUSR1, RescueEnd::whole},
        {"SIGALRM during a fatal error's rescue", RescueStart::fatalError, SIGALRM, RescueEnd::whole},
        {"a fault in the middle", RescueStart::terminateSignal, SIGSEGV, RescueEnd::removed},
        {"SIGKILL in the middle", RescueStart::terminateSignal, SIGKILL, RescueEnd::unnamed},
    };
    std::vector<std::string> lines(3000, "a line of text that takes room");
    std::string whole;
    for (const std::string& line : lines) whole += line + "\r\n";
    const std::string errors = scratch_ / "stderr.txt";
    for (const InterruptCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : entries(work_)) std::filesystem::remove_all(work_ + "/" + name);
        buildBuffer(lines);
        modifiedFlag = true;
        interruptingSignal = c.interrupting;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            struct rlimit noCore = {0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (err < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(96);
            setExitThrows(false);
            fatalSignalsStart();
            setRescueAction([] { rescueBuffer("notes.txt"); });
            interruptRescueAfter(1, [] { ::kill(::getpid(), interruptingSignal); });
            if (c.start == RescueStart::terminateSignal) {
                ::kill(::getpid(), SIGTERM);
            } else {
                // What exitEditor does with a fatal error.
                rescueUnsavedText();
                reportRescue();
                ::_exit(0);
            }
            ::_exit(90);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        SCOPED_TRACE(testing::Message() << "status " << status);
        const std::string report = readFile(errors);
        switch (c.end) {
        case RescueEnd::whole:
            // Ended by one of the two signals, once the file was whole.
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_TRUE(WTERMSIG(status) == c.interrupting || WTERMSIG(status) == SIGTERM) << WTERMSIG(status);
            EXPECT_EQ(entries(work_), std::vector<std::string>{"notes.txt.rescue"});
            EXPECT_TRUE(readFile("notes.txt.rescue") == whole) << readFile("notes.txt.rescue").size() << " bytes";
            EXPECT_NE(report.find("zu: unsaved text rescued in \"notes.txt.rescue\"\n"), std::string::npos) << report;
            break;
        case RescueEnd::removed:
            // Nothing is left, and nothing is claimed (a sanitizer may end
            // the fault its own way).
            EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0 &&
                                                WEXITSTATUS(status) < 90));
            EXPECT_TRUE(entries(work_).empty());
            EXPECT_NE(report.find("zu: unsaved text could not be rescued\n"), std::string::npos) << report;
            EXPECT_EQ(report.find("rescued in"), std::string::npos) << report;
            break;
        case RescueEnd::unnamed:
            // Nothing can clean up after a SIGKILL; but no file bears the
            // rescue's name.
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
            for (const std::string& name : entries(work_)) EXPECT_NE(name.rfind("notes.txt.rescue", 0), 0u) << name;
            break;
        }
    }
    EXPECT_TRUE(entries(home_).empty());
    EXPECT_TRUE(entries(temp_).empty());
}

TEST_F(RescueTest, NothingIsWrittenWithoutUnsavedChanges) {
    buildBuffer({"one"});
    modifiedFlag = false;
    EXPECT_EQ(rescueBuffer("notes.txt"), RescueOutcome::nothingToSave);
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
        modifiedFlag = true;
        c.damage();
        ASSERT_EQ(rescueBuffer("notes.txt"), RescueOutcome::written);
        EXPECT_EQ(readFile("notes.txt.rescue"), c.expected);
    }
}

TEST_F(RescueTest, ReportNamesTheFileOnceOrSaysTheTextIsLost) {
    buildBuffer({"one"});
    modifiedFlag = true;
    ASSERT_EQ(rescueBuffer("notes.txt"), RescueOutcome::written);
    testing::internal::CaptureStderr();
    reportRescue();
    reportRescue();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "zu: unsaved text rescued in \"notes.txt.rescue\"\n");

    // No directory beside the file, no home directory and no temporary
    // directory: nowhere to go.
    ScopedEnv noHome("HOME", nullptr);
    ScopedEnv noTemp("TMPDIR", (temp_ + "/gone").c_str());
    rescueFileStart();
    EXPECT_EQ(rescueBuffer("gone/notes.txt"), RescueOutcome::noPlace);
    EXPECT_EQ(rescuedFileName(), nullptr);
    testing::internal::CaptureStderr();
    reportRescue();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "zu: unsaved text could not be rescued\n");
}

TEST_F(RescueTest, RescueThatCannotBeCompletedLeavesNoPartFile) {
    // Writes beyond a few bytes fail (as on a full disk), in every place.
    std::vector<std::string> lines(2000, "a line of text that takes room");
    buildBuffer(lines);
    modifiedFlag = true;
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 100;
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    RescueOutcome result = rescueBuffer("notes.txt");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, RescueOutcome::noPlace);
    EXPECT_TRUE(entries(work_).empty());
    EXPECT_TRUE(entries(home_).empty());
    EXPECT_TRUE(entries(temp_).empty());
    EXPECT_EQ(rescuedFileName(), nullptr);
    testing::internal::CaptureStderr();
    reportRescue();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "zu: unsaved text could not be rescued\n");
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

// Every name in the directory that a rescue would have.
std::vector<std::string> rescueNames(const std::string& dir) {
    std::vector<std::string> found;
    for (const std::string& name : entries(dir))
        if (name.find(".rescue") != std::string::npos) found.push_back(name);
    return found;
}

TEST_F(EditorRescue, AFailedLoadLeavesNothingOfTheUsersSoNothingIsRescued) {
    std::string tooMany;
    for (int i = 0; i < 32001; ++i) tooMany += "x\n";
    const struct {
        const char* what;
        std::string keys;
    } cases[] = {
        {":e of a file with a NUL byte", ":e nul.dat\r"},
        {":e of a file with a line too long", ":e long.txt\r"},
        {":e of a file with too many lines", ":e many.txt\r"},
        {":e! after changes", "x:e! nul.dat\r"},
        {":n without aw after changes, which it gives up", "x:se noaw\r:n\r"},
        {":n with a list, which rewinds to it", ":n long.txt a.txt\r"},
        {":tag! after changes", "x:se noaw\r:tag! fn\r"},
        {"^] on a tag of the file", "\x1d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SessionSetup setup;
        setup.args = {"a.txt", "nul.dat"};
        setup.files = {{"a.txt", "fn one\ntwo\n"},
                       {"nul.dat", std::string("ab\0cd\n", 6)},
                       {"long.txt", std::string(600, 'x') + "\n"},
                       {"many.txt", tooMany},
                       {"tags", "fn\tnul.dat\t/^ab/\n"}};
        ScratchDir temp;
        setup.environment = {{"HOME", home_.path()}, {"TMPDIR", temp.path()}};
        Session s(setup);
        s.keys(c.keys);
        ASSERT_TRUE(s.exited());
        EXPECT_FALSE(s.exitMessage().empty());
        EXPECT_EQ(rescuedFileName(), nullptr);
        EXPECT_TRUE(rescueNames(s.path(".")).empty()) << rescueNames(s.path("."))[0];
        EXPECT_TRUE(entries(home_.path()).empty());
        EXPECT_TRUE(entries(temp.path()).empty());
        // Nor is a rescue claimed on the way out.
        testing::internal::CaptureStderr();
        reportRescue();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

}  // namespace
}  // namespace zu::test
