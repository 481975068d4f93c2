// The help viewer. The file is read line by line; moving down reads on
// and scrolls, moving up reads again from the start, so nothing of the
// file is kept in memory.
#include "screen/help_viewer.h"

#include <cstdio>
#include <cstring>

#include "base/scope_guard.h"
#include "console/console.h"
#include "console/message_line.h"
#include "console/screen_scene.h"
#include "keys/key_codes.h"
#include "keys/key_input.h"
#include "options/option_values.h"
#include "options/setup_file.h"
#include "platform/break_signal.h"
#include "platform/data_files.h"
#include "screen/window.h"
#include "shell/command_reentry.h"
#include "text/file_reader.h"
#include "text/text_view.h"

namespace zu {

namespace {

const char* const HELP_NOT_FOUND = CODE_HIGHLIGHT "ZUHELP.TXT file not found" CODE_NORMAL;
const char* const HELP_PROMPT =
    CODE_HIGHLIGHT "Press Section Code, PgDn, PgUp, Home, UpArrow, DnArrow, or Esc to exit" CODE_NORMAL;
constexpr char SECTION_MARK[] = "SECTION X";
constexpr int SECTION_MARK_LENGTH = sizeof SECTION_MARK - 1;
constexpr int SCAN_HOME = 71;
constexpr int SCAN_UP = 72;
constexpr int SCAN_PGUP = 73;
constexpr int SCAN_DOWN = 80;
constexpr int SCAN_PGDN = 81;

// The help file and the viewer's place in it (screen_state.h).
auto& help = screenLayerState.helpViewer;

// The help file is open only while the viewer runs, and closed on every
// way out, a Ctrl-C included.
struct OpenHelpFile {
    explicit OpenHelpFile(std::FILE* file) { help.helpFile = file; }
    ~OpenHelpFile() {
        if (help.helpFile) std::fclose(help.helpFile);
        help.helpFile = nullptr;
    }
    OpenHelpFile(const OpenHelpFile&) = delete;
    OpenHelpFile& operator=(const OpenHelpFile&) = delete;
};

// Only a plain file is a help file; anything else at its name (a device,
// a FIFO) counts as none.
std::FILE* openHelpFile() {
    char fullName[SETUP_FILE_NAME_SIZE];
    if (std::FILE* file = findSetupFile(HELP_FILE_NAME, fullName)) return file;
    return openDataFile(HELP_FILE_NAME, fullName, sizeof fullName);
}

// The next line of the help file into line; false at its end.
bool readHelpLine(char* line) {
    std::int16_t length = 0;
    readTextLine(help.helpFile, line, length);
    return length > 0;
}

// The page arithmetic counts one row per line, so a line is shown only as
// far as it fits one row: a longer one would wrap and push the page off
// the screen. One cell is left free, as an image that fills the row moves
// the console on to the next.
void fitOneRow(char* line) {
    if (displayLength(line) - numberMargin < screenWidth) return;
    std::int16_t limit = static_cast<std::int16_t>(numberMargin + screenWidth - 2);
    std::int16_t last = indexAtColumn(line, limit);
    auto cutAt = [line](int end) {
        line[end] = '\n';
        line[end + 1] = '\0';
    };
    cutAt(nextUnitIndex(line, last));
    // A tab, a control pair or a wide character that would reach past the
    // limit goes too.
    if (displayLength(line) - 1 > limit) cutAt(last);
}

void showHelpLine(char* line) {
    // The help text is shown as the terminal draws it, whatever the
    // buffer's file was.
    ScopedValue view(bufferView, newFileView());
    fitOneRow(line);
    paintLine(line, 0);
    conNewline();
}

}  // namespace

std::int16_t showHelpPage(std::int16_t back, std::int16_t end) {
    if (back <= 0 || !help.helpFile) return help.helpLine;
    showWait();
    std::rewind(help.helpFile);
    int skip = end - bottomRow - back - 1;
    if (skip < 0) skip = 0;
    char line[READ_LINE_BUFFER_SIZE];
    for (int k = 0; k < skip && readHelpLine(line); ++k) {
    }
    conClearScreen();
    conGoto(0, 0);
    for (int row = 0; row < bottomRow && readHelpLine(line); ++row) showHelpLine(line);
    return static_cast<std::int16_t>(skip + bottomRow);
}

std::int16_t helpScrollDown(std::int16_t n) {
    if (!help.helpFile) return help.helpLine;
    conGoto(0, bottomRow);
    char line[READ_LINE_BUFFER_SIZE];
    std::int16_t shown = 0;
    while (shown < n && readHelpLine(line)) {
        showHelpLine(line);
        ++shown;
    }
    return static_cast<std::int16_t>(help.helpLine + shown);
}

std::int16_t findHelpSection(char letter) {
    char mark[sizeof SECTION_MARK];
    std::memcpy(mark, SECTION_MARK, sizeof mark);
    mark[SECTION_MARK_LENGTH - 1] = letter;
    if (!help.helpFile) return help.helpLine;
    showWait();
    std::rewind(help.helpFile);
    char line[READ_LINE_BUFFER_SIZE];
    for (int number = 1; readHelpLine(line); ++number) {
        // A large file takes long to search; Ctrl-C leaves the viewer
        // meanwhile.
        pollBreak();
        if (std::strncmp(line, mark, SECTION_MARK_LENGTH) == 0)
            return showHelpPage(1, static_cast<std::int16_t>(number + 1 + bottomRow));
    }
    std::rewind(help.helpFile);
    ringBell();
    return showHelpPage(bottomRow, 0);
}

namespace {

void showHelpPrompt() {
    clearMessageLine();
    showMessage(HELP_PROMPT);
}

// The page again from the same help line, as many rows as the screen now
// has, each cut to the new width, and the prompt under it. The pages that
// follow count from the new size.
void paintHelpScene(void*) {
    help.helpLine = showHelpPage(1, static_cast<std::int16_t>(help.helpPageTop + bottomRow + 1));
    showHelpPrompt();
}

// The keys of the viewer, until Esc.
void pageThroughHelp() {
    SceneScope scene(paintHelpScene);
    help.helpLine = 0;
    help.helpLine = showHelpPage(bottomRow, 0);
    for (;;) {
        showHelpPrompt();
        help.helpPageTop = static_cast<std::int16_t>(help.helpLine - bottomRow + 1);
        int key = readKey();
        if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
        if (key == KEY_ESCAPE) return;
        if (key == '#' && keyWaiting()) {
            switch (readKey()) {
            case SCAN_HOME:
                help.helpLine = showHelpPage(static_cast<std::int16_t>(help.helpLine - 1), help.helpLine);
                break;
            case SCAN_UP:
                help.helpLine = showHelpPage(1, static_cast<std::int16_t>(help.helpLine + 1));
                break;
            case SCAN_PGUP:
                help.helpLine = showHelpPage(static_cast<std::int16_t>(bottomRow - 1), help.helpLine);
                break;
            case SCAN_DOWN:
                help.helpLine = helpScrollDown(1);
                break;
            case SCAN_PGDN:
                help.helpLine = helpScrollDown(bottomRow);
                break;
            default:
                ringBell();
            }
        } else if (key >= 'A' && key <= 'Z') {
            help.helpLine = findHelpSection(static_cast<char>(key));
        } else {
            ringBell();
        }
    }
}

}  // namespace

Outcome helpViewer() {
    std::FILE* file = openHelpFile();
    if (!file) {
        showMessage(HELP_NOT_FOUND);
        return Outcome::failed;
    }
    {
        OpenHelpFile open(file);
        pageThroughHelp();
    }
    // The window was never touched; the redraw gives it back.
    dispatchCommand("\x0c");
    return Outcome::done;
}

}  // namespace zu
