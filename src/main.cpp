#include "platform/program.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    zu::platformStart();
    zu::editorMain(argc, argv);
}
