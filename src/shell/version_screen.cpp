/*
 * Paints a page of centred lines and holds it until the return key is read. Painting is kept apart
 * from waiting, so the scene callback can draw the same page and prompt again without starting a
 * second wait.
 */
#include "shell/version_screen.h"

#include "console/console.h"
#include "console/message_line.h"
#include "console/screen_scene.h"

namespace zu {

namespace {
const char* const PRODUCT_TITLE = " ZU Screen Editor ";
const char* const EDITION_LINES[] = {"Large-File Model", "IBM/Compatible Video-RAM Version"};
}  // namespace

const char VERSION_LINE[] = "Version 1.0 -- released 20 December 2026";

namespace {

void paintVersionPage() {
    conSetAttribute(MSG_NORMAL);
    conClearScreen();
    centrePad(PRODUCT_TITLE);
    showText(CODE_HIGHLIGHT, PRODUCT_TITLE, CODE_NORMAL);
    conPutChar('\n');
    conPutChar('\r');
    for (const char* line : EDITION_LINES) {
        centrePad(line);
        conPutString(line);
        conPutChar('\n');
        conPutChar('\r');
    }
    centrePad(VERSION_LINE);
    conPutString(VERSION_LINE);
    // No line feed after this last line, so the cursor is still on it when showReturnPrompt takes
    // over.
    conPutChar('\r');
}

// The page and its prompt again, laid out for the new size.
void paintVersionScene(void*) {
    paintVersionPage();
    showReturnPrompt(1);
}

}  // namespace

void showVersionScreen() {
    SceneScope scene(paintVersionScene);
    paintVersionPage();
    showReturnPrompt(1);
    waitForReturnKey();
}

}  // namespace zu
