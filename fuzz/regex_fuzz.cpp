// Fuzz target for the pattern engine: random patterns compiled in the
// engine's own syntax and through the editor's dialect (magic on and off),
// run on random texts forward and backward, with a replacement expanded
// against every match. Pattern errors abandon through CommandAbandoned,
// which is the expected way out; anything else (a crash, a sanitizer
// report, a slot outside the text, memory left behind) is a finding.
//
// Input layout: byte 0 chooses the way in and the options (bit 0 the
// dialect, bit 1 magic, bit 2 ic, bit 3 reading by characters, as for a
// buffer shown by them), then the pattern up to the first NUL, the text up
// to the next NUL, and the replacement template after it. Read by
// characters, a match must also begin and end on a character's first byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/console_state.h"
#include "linecmd/search.h"
#include "options/option_values.h"
#include "options/options_state.h"
#include "platform/heap.h"
#include "platform/platform_test_hooks.h"
#include "platform/program.h"
#include "platform/screen_grid.h"
#include "regex/pattern_program.h"
#include "regex/regex_state.h"
#include "screen/screen_state.h"
#include "screen/window.h"
#include "search/pattern_dialect.h"
#include "shell/startup.h"
#include "base/utf8.h"
#include "text/memory_guard.h"
#include "text/text_view.h"

namespace {

// A little longer than any line copy the editor hands over (560), so the
// limits are reached, and short enough that each input runs quickly.
constexpr std::size_t MAX_TEXT = 700;
constexpr std::size_t MAX_PATTERN = 300;
// The backward search runs the matcher once for every match it passes, so
// on long texts it is kept to those short enough for many runs a second.
constexpr std::size_t MAX_BACKWARD_TEXT = 256;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Every slot set by a match lies inside the text, start before end.
void checkSlots(const zu::PatternProgram* program, const char* text, std::size_t length) {
    for (int slot = 0; slot < zu::MATCH_SLOTS; ++slot) {
        const char* start = program->matchStart[slot];
        const char* end = program->matchEnd[slot];
        if (!start && !end) continue;
        check(start && end, "a slot with only one end set");
        check(start >= text && end <= text + length, "a slot outside the text");
        check(start <= end, "a slot that ends before it starts");
    }
    check(program->matchStart[0] != nullptr, "a match without slot 0");
}

// Where a run may start or a match begin or end when the text is read by
// characters: a character's first byte (a byte of no character is one).
bool atCharacter(const char* text, std::size_t offset) { return zu::utf8CharStart(text, offset) == offset; }

void exercise(zu::PatternProgram* program, const std::string& pattern, const std::string& text,
              const std::string& replacement, bool byCharacters) {
    const char* t = text.c_str();
    if (zu::execRegex(program, t)) {
        checkSlots(program, t, text.size());
        if (byCharacters)
            check(atCharacter(t, static_cast<std::size_t>(program->matchStart[0] - t)) &&
                      atCharacter(t, static_cast<std::size_t>(program->matchEnd[0] - t)),
                  "a match that begins or ends inside a character");
        char out[zu::PATTERN_TEXT_SIZE * 5];
        int written = zu::expandReplacement(program, replacement.c_str(), out, sizeof out);
        check(written < static_cast<int>(sizeof out), "an expansion past its buffer");
        check(written < 0 || std::strlen(out) == static_cast<std::size_t>(written), "an expansion of the wrong length");
    }
    // Both directions of the line search, from a column inside the text.
    auto column = static_cast<std::int16_t>(byCharacters ? zu::utf8CharStart(t, text.size() / 2) : text.size() / 2);
    std::int16_t length = 0;
    std::int16_t forward = zu::matchInLine(1, t, column, program, length);
    check(forward < 0 || (forward >= column && forward + length <= static_cast<int>(text.size())),
          "a forward match outside its range");
    if (text.size() > MAX_BACKWARD_TEXT) return;
    std::int16_t backward = zu::matchInLine(-1, t, column, program, length);
    check(backward <= column, "a backward match after its column");
    // Without "^" a match does not depend on where the run began, so the
    // backward result is a match start, and the last one up to the column.
    if (backward < 0 || pattern.find('^') != std::string::npos) return;
    check(zu::matchInLine(1, t, backward, program, length) == backward, "a backward result where no match starts");
    // One character on (one byte at the text's end, as by bytes).
    const auto at = static_cast<std::size_t>(backward);
    const std::size_t next = byCharacters && at < text.size() ? zu::utf8NextChar(t, text.size(), at) : at + 1;
    std::int16_t after = zu::matchInLine(1, t, static_cast<std::int16_t>(next), program, length);
    check(after < 0 || after > column, "a later match before the column that the backward search passed over");
}

std::size_t heapBlocks() {
    std::size_t count = 0;
    zu::heapWalk(
        [](const zu::HeapBlockInfo& block, void* context) {
            if (block.inUse) ++*static_cast<std::size_t*>(context);
        },
        &count);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zu::setExitThrows(true);
    zu::gridSetSink(zu::ScreenSink::headless);
    // The case of letters outside ASCII comes from the UTF-8 tables.
    ::setenv("ZUCHARSET", "utf8", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    zu::heapReleaseAll();
    zu::heapSetBudget(zu::DEFAULT_HEAP_BUDGET);
    zu::optionsLayerState = {};
    zu::consoleLayerState = {};
    zu::screenLayerState = {};
    zu::regexLayerState = {};
    zu::usePatternServices();
    zu::gridReset(25, 0x07);
    zu::consoleStart(static_cast<zu::ColourSetting*>(zu::guardedAlloc(sizeof(zu::ColourSetting), nullptr)),
                     static_cast<zu::ColourSetting*>(zu::guardedAlloc(sizeof(zu::ColourSetting), nullptr)));

    std::uint8_t mode = data[0];
    const char* rest = reinterpret_cast<const char*>(data + 1);
    std::size_t restSize = size - 1;
    std::string fields[3];
    std::size_t field = 0;
    for (std::size_t k = 0; k < restSize; ++k) {
        if (rest[k] == '\0' && field < 2) {
            ++field;
            continue;
        }
        if (rest[k] != '\0') fields[field] += rest[k];
    }
    std::string& pattern = fields[0];
    std::string& text = fields[1];
    if (pattern.size() > MAX_PATTERN) pattern.resize(MAX_PATTERN);
    if (text.size() > MAX_TEXT) text.resize(MAX_TEXT);
    zu::magic = (mode & 2) != 0;
    zu::ic = (mode & 4) != 0;
    const bool byCharacters = (mode & 8) != 0;
    zu::bufferView = byCharacters ? zu::TextView::characters : zu::TextView::bytes;

    std::size_t blocksBefore = heapBlocks();
    check(zu::heapIsConsistent(), "a damaged heap");
    try {
        zu::PatternProgram* program = nullptr;
        switch (mode & 1) {
        case 0: program = zu::compileRegex(pattern.c_str(), {byCharacters, byCharacters && zu::ic}); break;
        case 1: program = zu::compilePattern(pattern.c_str()); break;
        }
        zu::CompiledPattern owned(program);
        check(program->program[0] == zu::PROGRAM_MAGIC, "a program without its magic byte");
        exercise(program, pattern, text, fields[2], byCharacters);
    } catch (const zu::CommandAbandoned&) {
        // A pattern error or the matcher's depth limit: reported, abandoned.
    }
    check(heapBlocks() == blocksBefore, "a program left on the heap");
    check(zu::heapIsConsistent(), "a damaged heap");
    return 0;
}
