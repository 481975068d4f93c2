#include "linecmd/file_list.h"

#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/message_line.h"
#include "console/screen_scene.h"
#include "edit/registers.h"
#include "linecmd/file_commands.h"
#include "linecmd/line_command.h"
#include "linecmd/search.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/wildcard.h"
#include "screen/window.h"
#include "shell/command_reentry.h"
#include "text/file_reader.h"
#include "text/key_table.h"
#include "text/line_ends.h"
#include "text/text_view.h"
#include "text/line_list.h"
#include "text/memory_guard.h"
#include "text/text_helpers.h"

namespace zu {

namespace {
constexpr const char* END_OF_OPTIONS = "--";
constexpr auto& part = linecmdLayerState.fileList;
}  // namespace

void setStartCommand(const char* text) {
    if (text[0] == '\0') {
        std::strcpy(pendingStartCommand, "G");
    } else if (text[0] >= '1' && text[0] <= '9') {
        int n = 0;
        while (n < 7 && text[n] >= '0' && text[n] <= '9') {
            pendingStartCommand[n] = text[n];
            ++n;
        }
        pendingStartCommand[n++] = 'G';
        pendingStartCommand[n] = '\0';
    } else if (std::strlen(text) < START_COMMAND_SIZE) {
        std::strcpy(pendingStartCommand, text);
    } else {
        // Cut short it would be some other command (a shorter pattern finds
        // another line): one too long for the buffer is not run at all.
        pendingStartCommand[0] = '\0';
    }
}

void runStartCommand() {
    switch (pendingStartCommand[0]) {
        case '\0':
            return;
        case ':':
            runLineCommand(pendingStartCommand + 1);
            return;
        case '/':
        case '?': {
            // The search cuts its text in place; the start command is kept.
            char pattern[START_COMMAND_SIZE];
            std::strcpy(pattern, pendingStartCommand + 1);
            searchCommand(pendingStartCommand[0], pattern);
            return;
        }
        default:
            dispatchCommand(pendingStartCommand);
    }
}

bool expandWildcard(const char* pattern, char* out, WildcardMatch which) {
    char found[FILE_NAME_SIZE];
    if (which == WildcardMatch::first) {
        if (findFirstFile(pattern, found, sizeof found) == Outcome::failed) return false;
    } else if (findNextFile(found, sizeof found) == Outcome::failed) {
        return false;
    }
    // Names are kept as the file system has them, lower-cased only where
    // the lower-case name is the same file.
    lowerCaseIfSameFile(found);
    std::strcpy(out, found);
    return true;
}

namespace {

void addFileName(const char* name) {
    ++part.fileCounter;
    keyTableAdd(fileList, "", formatNumber(part.fileCounter), name);
}

void addWord(const char* word) {
    char found[FILE_NAME_SIZE];
    if (!expandWildcard(word, found, WildcardMatch::first)) {
        addFileName(word);
        return;
    }
    do addFileName(found);
    while (expandWildcard(word, found, WildcardMatch::next));
}

bool isWordSeparator(char c) { return c == ' ' || c == '\t'; }

// Calls add for each blank- or tab-separated word of text.
void forEachWord(const char* text, void (*add)(const char*)) {
    char word[FILE_LIST_TEXT_SIZE];
    while (*text) {
        while (isWordSeparator(*text)) ++text;
        int n = 0;
        while (*text && !isWordSeparator(*text)) word[n++] = *text++;
        word[n] = '\0';
        if (n > 0) add(word);
    }
}

bool hasWord(const char* text) {
    for (; *text; ++text)
        if (!isWordSeparator(*text)) return true;
    return false;
}

void promptForFileNames() {
    // The prompt keeps its place above the message line when the terminal
    // changes size.
    SceneScope scene(nullptr);
    clearMessageLine();
    conGoto(0, lastTextRow);
    conClearToEol();
    showText(CODE_HIGHLIGHT "Enter file name(s):" CODE_NORMAL, " ");
    keyboardReadLine(part.fileListText, sizeof part.fileListText, colourAttribute(*currentColours));
    conGoto(0, lastTextRow);
    conClearToEol();
}

void emptyFileList() {
    for (std::int16_t i = keyTableCount(fileList); i >= 1; --i) keyTableDelete(fileList, formatNumber(i));
}

}  // namespace

void buildFileList(int argc, char** argv, const char* text) {
    std::strncpy(part.fileListText, text, FILE_LIST_TEXT_SIZE - 1);
    part.fileListText[FILE_LIST_TEXT_SIZE - 1] = '\0';
    part.fileCounter = 0;
    int firstName = 1;
    if (argc >= 2 && argv[1][0] == '+') {
        setStartCommand(argv[1] + 1);
        firstName = 2;
    }
    // "--" ends the options: every word after it is a file name, one
    // beginning with "-" or "+" too.
    if (firstName < argc && std::strcmp(argv[firstName], END_OF_OPTIONS) == 0) ++firstName;
    // Names from the command line are taken one argument each, so that a
    // name with a blank in it stays one name.
    bool namesGiven = false;
    for (int i = firstName; i < argc; ++i) namesGiven = namesGiven || argv[i][0] != '\0';
    while (!namesGiven && !hasWord(part.fileListText) && argc >= 1) promptForFileNames();
    emptyFileList();
    if (namesGiven) {
        for (int i = firstName; i < argc; ++i)
            if (argv[i][0] != '\0') addWord(argv[i]);
    } else {
        forEachWord(part.fileListText, addWord);
    }
}

namespace {

void loadNewFile() {
    LineNode* node = newLineNode("\n");
    linkChainAfter(node, 1, headNode);
    lastLineNo = 0;
    curLine = node;
}

}  // namespace

void loadFirstFile(int argc, char** argv) {
    buildFileList(argc, argv, "");
    char name[FILE_NAME_SIZE + 1];
    keyTableGet(fileList, 1, name, name, name, sizeof name);
    if (std::strlen(name) >= FILE_NAME_SIZE) abortWithMessage("File name too long");
    std::strcpy(currentFileName, name);
    currentFileIndex = 1;
    std::strcpy(alternateFileName, currentFileName);
    char summary[JOIN_BUFFER_SIZE];
    bool lonePipe = false;
    inputFile = openForReading(currentFileName, &lonePipe);
    // Taken before the read, so that a change made while it reads counts
    // as a change.
    noteLoadedFile(inputFile, currentFileName);
    ReadTotals read{};
    const bool opened = inputFile != nullptr;
    const char* failure = opened ? readFileLines(loadChain, currentFileName, 1, 0, true, releaseUnnamedLines, &read)
                                    : nullptr;
    if (!opened || (failure && read.nothingRead)) {
        // A new file, or an empty one: an empty buffer either way.
        loadNewFile();
        joinPieces(summary, loadEmptyFile(currentFileName, opened));
        if (lonePipe) joinPieces(summary, pipeWithoutWriter(currentFileName));
    } else {
        if (failure) abortWithMessage(failure);
        takeFileLineEnds(read.crlfSeen);
        takeFileView(read.validUtf8);
        linkRunAfter(loadChain->chain, read.last, headNode);
        curLine = headNode->next;
        lastLineNo = static_cast<std::int16_t>(loadChain->lineCount - 1);
        joinPieces(summary, "\"", currentFileName, "\" ", formatNumber(static_cast<std::int16_t>(lastLineNo + 1)),
                   " lines, ", formatLong(read.characters));
        std::strncat(summary, " characters", sizeof summary - std::strlen(summary) - 1);
    }
    paintLines(curLine, 0, lastTextRow);
    showMessage(summary);
    curCol = 0;
    cursorScreenCol = wantedColumn = displayColumn(curLine->text, 0);
    returnToTextCursor();
}

}  // namespace zu
