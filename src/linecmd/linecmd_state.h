// Every piece of mutable state of the line commands, in one place: a fresh
// editor starts from linecmdLayerState = {}. The tags file name and the
// chain the first file is loaded into live on the heap; start-up gives them
// out.
#pragma once
#include <cstdint>

#include "platform/files.h"

namespace zu {

struct LineChain;

// Room for a long Linux path; a longer name is refused, never cut (a cut
// name would open or write some other file).
constexpr int FILE_NAME_SIZE = 1024;
constexpr int FILE_LIST_TEXT_SIZE = 560;
constexpr int START_COMMAND_SIZE = 80;
constexpr int REPEAT_SUBSTITUTE_SIZE = 80;

struct LinecmdLayerState {
    // The file list and the current and alternate file (file_list.h).
    char currentFileName[FILE_NAME_SIZE] = "";
    char alternateFileName[FILE_NAME_SIZE] = "";
    std::int16_t currentFileIndex = 0;
    char pendingStartCommand[START_COMMAND_SIZE] = "";
    LineChain* loadChain = nullptr;

    // Private to file_list.cpp.
    struct FileListPart {
        // The text the list is built from when it is typed (the prompt,
        // line commands).
        char fileListText[FILE_LIST_TEXT_SIZE] = "";
        std::int16_t fileCounter = 0;
    } fileList;

    // The file commands (file_commands.h).
    std::int16_t alternateLine = 0;
    std::int16_t alternateColumn = 0;
    FileFacts loadedFileFacts = {};

    // The interpreter (line_command.h, line_command_reentry.h).
    bool internalEdit = false;
    bool quitWarned = false;

    // Private to line_command.cpp: the empty text the words of a command
    // after a range are taken from.
    struct LineCommandPart {
        char noWords[1] = "";
    } lineCommand;

    // Private to command_words.cpp.
    struct CommandWordsPart {
        // Where the next word is looked for; null before any text is
        // started, so a fresh editor takes no words from a text of the last
        // command, which may be long gone.
        char* position = nullptr;
        char emptyWord[1] = "";
    } commandWords;

    // The last substitute command, which & runs again (substitute.h).
    char repeatSubstituteText[REPEAT_SUBSTITUTE_SIZE] = "";

    // The name of the tags file (tags.h).
    char* tagsFileName = nullptr;
};

extern LinecmdLayerState linecmdLayerState;

}  // namespace zu
