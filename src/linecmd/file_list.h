// The command line and the file list: +command, wildcard expansion, loading
// the first file and the start command.
#pragma once
#include <cstdint>
#include <cstdio>

#include "linecmd/linecmd_state.h"

namespace zu {

// FILE_NAME_SIZE, FILE_LIST_TEXT_SIZE and START_COMMAND_SIZE, the sizes of
// the names and texts below, are linecmd_state.h's.

inline auto& currentFileName = linecmdLayerState.currentFileName;
inline auto& alternateFileName = linecmdLayerState.alternateFileName;
inline std::int16_t& currentFileIndex = linecmdLayerState.currentFileIndex;
inline auto& pendingStartCommand = linecmdLayerState.pendingStartCommand;
// Receives the lines of the first file (start-up allocates it).
inline LineChain*& loadChain = linecmdLayerState.loadChain;
void loadFirstFile(int argc, char** argv);
void buildFileList(int argc, char** argv, const char* text);
// Which match of a wildcard is wanted: the first, or the next after the
// last one found.
enum class WildcardMatch : char { first, next };
// True when a match was found; out then holds its name.
bool expandWildcard(const char* pattern, char* out, WildcardMatch which);
void setStartCommand(const char* text);
void runStartCommand();

}  // namespace zu
