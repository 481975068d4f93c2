// File commands: loading a file into the buffer, writing lines to a file,
// and the switch to the alternate file.
#pragma once
#include <cstdint>
#include <cstdio>

#include "base/outcome.h"
#include "linecmd/linecmd_state.h"
#include "platform/files.h"
#include "text/line_list.h"

namespace zu {

// The cursor position editFile saved when it left a file, for the return
// to it with ^^.
inline std::int16_t& alternateLine = linecmdLayerState.alternateLine;
inline std::int16_t& alternateColumn = linecmdLayerState.alternateColumn;

// The current file as it was on disk when the buffer was loaded from it,
// or when the editor last wrote it: a write of the current file that finds
// it otherwise would overwrite a change some other program made.
inline FileFacts& loadedFileFacts = linecmdLayerState.loadedFileFacts;
// Remembers the file the buffer is being loaded from: file when it could be
// opened, else whatever is at name (nothing, for a new file).
void noteLoadedFile(std::FILE* file, const char* name);
// The message for a FIFO that nobody writes, shown where a load would say
// "[New file]" (in the shared buffer of joinPieces).
const char* pipeWithoutWriter(const char* name);

// Replaces the buffer by currentFileName (one empty line for a new file).
// Failed when the file could not be read; callers end the program then,
// with the buffer holding nothing unsaved (the old text was given up before
// the load began).
[[nodiscard]] Outcome editFile();

// ^^, e# and a file name beginning "#": edit the alternate file at the
// place it was left.
Outcome switchToAlternateFile();

// The overwrite rules of writeLines.
enum class WriteRule : char { check, anyway, unlessChanged };
constexpr WriteRule WRITE_CHECK = WriteRule::check;  // refuse when the file exists
constexpr WriteRule WRITE_ANYWAY = WriteRule::anyway;
// The current file written without being named: as WRITE_ANYWAY, but
// refused when the file changed on disk since it was read.
constexpr WriteRule WRITE_UNLESS_CHANGED = WriteRule::unlessChanged;
// Whether a write replaces the file or adds to its end.
enum class WriteMode : char { replace, append };
// The output buffer of a write.
constexpr int WRITE_BUFFER_SIZE = 0x4000;

// Writes count lines from first to the file name, each newline as CR LF.
// Failed with its message shown. A write that fails leaves the file as
// it was.
[[nodiscard]] Outcome writeLines(LineNode* first, std::int16_t count, const char* name, WriteMode mode, WriteRule rule);

// Reads lines firstLine..lastLine (1-based; lastLine 0 for the whole file)
// of the file name in below the cursor line.
Outcome readIntoBuffer(const char* name, std::int16_t firstLine, std::int16_t lastLine);
// How a read of an open file into the buffer ended.
enum class FileRead : char {
    done,
    nothingRead,  // while loading: the file gave no byte at all
    failed,       // its message shown
};
// The same from file, already open on name; the read closes it. With
// loading set (the load of editFile), a file that gives no byte at all is
// nothingRead without a message, and the buffer takes the line ends the
// file had; an r command reads an empty file as the failure it always was.
FileRead readOpenFileIntoBuffer(std::FILE* file, const char* name, std::int16_t firstLine, std::int16_t lastLine,
                                bool loading = false);
// What a new or an empty file shows when it is loaded, and how the buffer
// then ends its lines (see text/line_ends.h); the summary is the shared
// buffer of joinPieces.
const char* loadEmptyFile(const char* name, bool exists);

// The line of ^G and f: name, state, position and counts: always done.
Outcome fileInformation();

}  // namespace zu
