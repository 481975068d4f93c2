// The command line and the file list: +command, wildcard expansion, loading
// the first file and the start command.
#pragma once
#include <cstdint>
#include <cstdio>

namespace zu {

// Room for a long Linux path; a longer name is refused, never cut (a cut
// name would open or write some other file).
constexpr int FILE_NAME_SIZE = 1024;
constexpr int FILE_LIST_TEXT_SIZE = 560;
constexpr int START_COMMAND_SIZE = 80;

extern char currentFileName[FILE_NAME_SIZE];
extern char alternateFileName[FILE_NAME_SIZE];
extern std::int16_t currentFileIndex;
extern char pendingStartCommand[START_COMMAND_SIZE];

// The arguments that are answered without starting the editor: "--help"
// or "--version" as the first one. Writes the usage or the version line on
// out and returns true; false for any other command line.
bool answerInformationOption(int argc, char** argv, std::FILE* out);

void resetFileList();
void loadFirstFile(int argc, char** argv);
void buildFileList(int argc, char** argv, const char* text);
int expandWildcard(const char* pattern, char* out, char mode);
void setStartCommand(const char* text);
void runStartCommand();

}  // namespace zu
