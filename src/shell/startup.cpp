#include "shell/startup.h"

#include <cstring>

#include "console/console.h"
#include "console/message_line.h"
#include "console/screen_scene.h"
#include "edit/edit_state.h"
#include "edit/registers.h"
#include "linecmd/file_list.h"
#include "linecmd/linecmd_state.h"
#include "linecmd/search.h"
#include "linecmd/set_command.h"
#include "linecmd/tags.h"
#include "motion/motion_state.h"
#include "options/setup_file.h"
#include "platform/break_signal.h"
#include "platform/file_trust.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/platform_state.h"
#include "platform/program.h"
#include "regex/pattern_program.h"
#include "regex/regex_state.h"
#include "screen/window.h"
#include "search/pattern_dialect.h"
#include "search/search_state.h"
#include "shell/command_loop.h"
#include "shell/dispatcher.h"
#include "shell/shell_state.h"
#include "shell/shell_test_hooks.h"
#include "shell/version_screen.h"
#include "text/file_reader.h"
#include "text/key_table.h"
#include "text/line_ends.h"
#include "text/line_list.h"
#include "text/marks.h"
#include "text/memory_guard.h"
#include "text/rescue.h"
#include "text/text_helpers.h"

namespace zu {

namespace {

// The one command of EXINIT, if it is a setup line.
void applyEnvironmentSetup() {
    const char* value = environmentValue("EXINIT");
    // A value longer than the setup line buffer is refused whole rather
    // than run cut short.
    if (!value || std::strlen(value) >= SETUP_LINE_SIZE) return;
    char line[SETUP_LINE_SIZE];
    std::strcpy(line, value);
    if (line[0] == ':') runSetupLine(line);
}

// The lines of EXRC, up to the first that does not end in a line feed or
// does not fit the setup line buffer.
void applySetupFile() {
    // A setup file of the working directory runs only when it is the user's
    // own and nobody else can change it, as the open file shows: what is
    // read is what was judged.
    std::FILE* file = findSetupFile("EXRC", setupFileName, openTrustedSetupFile);
    if (!file) return;
    char line[READ_LINE_BUFFER_SIZE];
    std::int16_t length = 0;
    while (readTextLine(file, line, length) == LineEnd::lineFeed && length < SETUP_LINE_SIZE) {
        line[length - 1] = '\0';
        runSetupLine(line);
    }
    std::fclose(file);
}

void breakAction() { breakHandler(); }

// Runs from signal handlers too: rescueBuffer is async-signal-safe.
void rescueAction() { rescueBuffer(currentFileName); }

// The keys ran out (the terminal hung up, a script ended): changes not yet
// written are kept in a rescue file.
void endOfInput() {
    rescueUnsavedText();
    exitEditor(nullptr);
}

}  // namespace

// What the editor before held is given back (the heap as a whole, first),
// every layer's state starts afresh, in the order of the layers, and then
// the start-up state is built: nothing of an editor that ran before in the
// same process reaches the next one, and a new piece of state is part of
// its layer's struct, so no list of resets can leave it out.
void startFreshEditor() {
    // The heap gives its memory back before its record of the blocks is
    // dropped; the budget is what ZUHEAP asks for at every start.
    heapReleaseAll();
    platformLayerState = {};
    heapSetBudget(heapBudgetFromText(environmentValue("ZUHEAP")));
    optionsLayerState = {};
    keysLayerState = {};
    consoleLayerState = {};
    // An input file a read left open is closed before the text layer's
    // record of it is dropped.
    closeInputFile();
    textLayerState = {};
    screenLayerState = {};
    regexLayerState = {};
    searchLayerState = {};
    motionLayerState = {};
    editLayerState = {};
    linecmdLayerState = {};
    // The tests' stand-in for the dispatcher is put in before an editor
    // starts and outlives it, as the key source does.
    const DispatchHook dispatchHook = shellLayerState.dispatcher.hook;
    shellLayerState = {};
    shellLayerState.dispatcher.hook = dispatchHook;

    // The pattern engine compiles into the editor's heap and polls its
    // Ctrl-Break.
    usePatternServices();
    startScreenInfo = static_cast<ScreenInfo*>(guardedAlloc(sizeof(ScreenInfo), nullptr));
    *startScreenInfo = readScreenInfo();
    tagsFileName = dupString("tags");
    consoleStart(static_cast<ColourSetting*>(guardedAlloc(sizeof(ColourSetting), nullptr)),
                 static_cast<ColourSetting*>(guardedAlloc(sizeof(ColourSetting), nullptr)));
    headNode = newLineNode(nullptr);
    tailNode = newLineNode(nullptr);
    setNode(nullptr, headNode, nullptr, tailNode, nullptr);
    setNode(nullptr, tailNode, headNode, nullptr, nullptr);
    createKeyTables();
    addDefaultMaps();
    loadChain = static_cast<LineChain*>(guardedAlloc(sizeof(LineChain), nullptr));
    undoRecord = static_cast<UndoRecord*>(guardedAlloc(sizeof(UndoRecord), nullptr));
    unnamedRegister = newRegister();
    insertRegister = newRegister();
    for (Register*& reg : namedRegisters) reg = newRegister();
    forgetUndo();
    applyEnvironmentSetup();
    applySetupFile();
}

void editorMain(int argc, char** argv) {
    setEndOfInputAction(endOfInput);
    setRescueAction(rescueAction);
    startFreshEditor();
    showVersionScreen();
    loadFirstFile(argc, argv);
    try {
        runStartCommand();
    } catch (PatternError& error) {
        // A pattern error in the start command still leads into the loop.
        showPatternError(error);
    } catch (const CommandAbandoned&) {
    }
    setBreakAction(breakAction);
    // Whatever waits for a key from here on shows the window under it.
    SceneScope window(paintWindowScene);
    // The recovery point: an abandoned command unwinds to here and the
    // command loop starts afresh.
    for (;;) {
        try {
            commandLoop();
        } catch (PatternError& error) {
            showPatternError(error);
        } catch (const CommandAbandoned&) {
        }
    }
}

void breakHandler() {
    // A break ends whatever runs on its own: the feeds of a map or macro
    // (a macro that calls itself never fails, so nothing else would end
    // it) and a running ".", so that input mode reads keys again.
    dropFeeds();
    endRepeat();
    dispatchCommand("\x0c");
    throw CommandAbandoned{};
}

}  // namespace zu
