/*
 * Compares the first argument with two exact spellings and, on a match, writes a fixed text to the
 * caller's stream and reports the command line as dealt with.
 */
#include "shell/information_options.h"

#include <cstring>

#include "shell/version_screen.h"

namespace zu {

namespace {

// Written with fputs rather than as a format, so a percent sign added here would print as it
// stands.
const char* const USAGE =
    "Usage: zu [+command] [--] [file ...]\n"
    "       zu --help | --version\n"
    "\n"
    "A full-screen modal text editor. Without a file name it asks for one.\n"
    "\n"
    "  +          start on the last line\n"
    "  +N         start on line N\n"
    "  +/text     start on the first line that holds text\n"
    "  +:command  run a line command once the file is loaded\n"
    "  --         the words that follow are file names, even those\n"
    "             beginning with \"-\" or \"+\"\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "File names may hold the wildcards * and ?. Inside the editor, :help\n"
    "shows the help file and :q! leaves without writing.\n"
    "\n"
    "Environment:\n"
    "  ZUHEAP     the memory zu may use: bytes, or a number and K or M (64M)\n"
    "  ZUEOL      line ends written: unset, a file keeps its own and new or\n"
    "             empty files get CR LF; lf gives them LF; crlf writes CR LF\n"
    "             always\n"
    "  ZUCHARSET  how text is shown: unset, by characters where the locale\n"
    "             is UTF-8 and the file is valid UTF-8, else every byte as\n"
    "             its PC glyph; cp437 always by bytes; utf8 by characters\n"
    "             whatever the locale\n";

}  // namespace

bool answerInformationOption(int argc, char** argv, std::FILE* out) {
    // With no arguments argv[1] is null, and strcmp must not be given it.
    if (argc < 2) return false;
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(USAGE, out);
    } else if (std::strcmp(argv[1], "--version") == 0) {
        std::fprintf(out, "zu %s\n", VERSION_LINE);
    } else {
        // For "zu -- --help" argv[1] is "--", so this branch is taken and "--help" is left to be a
        // file name.
        return false;
    }
    // Empties the stream's buffer, so the text is handed on before the caller decides how to end.
    std::fflush(out);
    return true;
}

}  // namespace zu
