#include "shell/options.h"

#include <cstring>

namespace zu {

char ai, aw, backup, beep, ic, showmode, magic, ws, esc2;
std::int16_t wm, ts, ctr, rmar;
char cursorLetter, videoOutput;
char sections[SECTIONS_SIZE];
char setupFileName[SETUP_FILE_NAME_SIZE];

void resetOptions() {
    ai = 'n';
    aw = 'y';
    backup = 'n';
    beep = 'y';
    ic = 'n';
    showmode = 'y';
    magic = 'y';
    ws = 'y';
    esc2 = 27;
    wm = 0;
    ts = 8;
    ctr = 40;
    rmar = 70;
    cursorLetter = 'i';
    videoOutput = 'r';
    std::strcpy(sections, "HUHXH bp");
    std::strcpy(setupFileName, "none");
}

// placeholder: the "se" command and the setup sources arrive with the
// options work.
int setOptions(const char*) { return -1; }
void showAllOptions() {}
int setScreenOption(const char*) { return -1; }
int runSetupLine(const char*) { return -1; }
std::FILE* findSetupFile(const char*, char* fullName) {
    std::strcpy(fullName, "none");
    return nullptr;
}

}  // namespace zu
