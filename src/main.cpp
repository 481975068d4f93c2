#include <cstdio>

#include "platform/program.h"
#include "shell/information_options.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    // Answered before the platform takes the terminal, which is never
    // touched for them.
    if (zu::answerInformationOption(argc, argv, stdout)) return 0;
    zu::platformStart();
    zu::editorMain(argc, argv);
}
