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
// Receives the lines of the first file (initEditor allocates it).
struct LineChain;
extern LineChain* loadChain;

void resetFileList();
void loadFirstFile(int argc, char** argv);
void buildFileList(int argc, char** argv, const char* text);
int expandWildcard(const char* pattern, char* out, char mode);
void setStartCommand(const char* text);
void runStartCommand();

}  // namespace zu
