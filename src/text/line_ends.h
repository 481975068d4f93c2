// How the buffer's file ends its lines. A file keeps its own: one read with
// LF alone on every line is written with LF (scripts, configuration and the
// files of version control rely on it), any other with CR LF. New and empty
// files get CR LF, or LF with ZUEOL=lf; ZUEOL=crlf writes CR LF always.
#pragma once
#include <cstdint>

#include "text/line_list.h"

namespace zu {

// LineEnds (text_state.h): crlf or lf.

// The line ends of the file the buffer was loaded from; every write of the
// buffer's lines (to its file or another, appended or not, the rescue file)
// uses them.
inline LineEnds& bufferLineEnds = textLayerState.bufferLineEnds;
// The buffer came from a new or an empty file: while it is the one empty
// line it was made with and unchanged, writing it writes nothing, so an
// empty file stays empty.
inline bool& bufferFromEmptyFile = textLayerState.bufferFromEmptyFile;

// What a new or an empty file gets.
LineEnds newFileLineEnds();
// The buffer was loaded from a file with lines: its ends are CR LF when any
// line ended so, else LF.
void takeFileLineEnds(bool crlfSeen);
// Whether a write of the buffer ends its lines with CR LF.
bool writesCrLf();
// Whether every file is written with CR LF whatever it had (ZUEOL=crlf).
bool lineEndsAlwaysCrLf();
// The size n lines from first take written with the buffer's line ends
// (as countChars, which counts CR LF, less one for each line ending in LF).
std::int32_t fileSizeOf(LineNode* first, std::int16_t n);
// True when the whole buffer is the unchanged empty line of a new or empty
// file (see bufferFromEmptyFile).
bool bufferIsEmptyFile();

}  // namespace zu
