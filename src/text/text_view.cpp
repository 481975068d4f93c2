#include "text/text_view.h"

#include "base/utf8.h"
#include "console/console.h"
#include "platform/character_set.h"

namespace zu {

namespace {

// A mark that joins the character before it when there is room. Decoding
// never looks past the newline or the NUL: neither continues a character.
bool isJoiningMark(const char* text, int index) {
    Utf8Char c = decodeUtf8(text + index, UTF8_MAX_BYTES);
    return c.length > 0 && c.code >= 0x20 && characterCells(c.code) == 0;
}

}  // namespace

TextView newFileView() { return charactersDrawn ? TextView::characters : TextView::bytes; }

void takeFileView(bool validUtf8) {
    bufferView = charactersDrawn && validUtf8 ? TextView::characters : TextView::bytes;
}

const char* bufferViewLabel() {
    if (!charactersDrawn) return "";
    return byCharacters() ? " [UTF-8]" : " [CP437]";
}

CharacterUnit characterUnitOfLine(const char* text, int index) {
    if (endsText(text[index])) return {UnitKind::glyphs, 1, 1};
    return characterUnitOfText(text + index);
}

std::int16_t nextUnitIndex(const char* text, int index) {
    return static_cast<std::int16_t>(index + unitAt(text, index).length);
}

std::int16_t unitStartIndex(const char* text, int index) {
    if (index <= 0) return 0;
    if (!byCharacters()) return static_cast<std::int16_t>(index);
    // The character that holds the byte, then back over the marks that may
    // join one before it, to a byte that surely starts a unit; the units
    // are cut forward from there, as the painter cuts them. Only a run of
    // marks is walked, so ordinary text takes a step or two.
    int start = static_cast<int>(utf8CharStart(text, static_cast<std::size_t>(index)));
    int from = start;
    while (from > 0 && isJoiningMark(text, from))
        from = static_cast<int>(utf8CharStart(text, static_cast<std::size_t>(from - 1)));
    for (int at = from; at <= index;) {
        int next = nextUnitIndex(text, at);
        if (next > index) return static_cast<std::int16_t>(at);
        at = next;
    }
    return static_cast<std::int16_t>(start);
}

std::int16_t previousUnitIndex(const char* text, int index) {
    if (index <= 0) return -1;
    return unitStartIndex(text, index - 1);
}

std::int16_t unitsFrom(const char* text, int index, int count) {
    int at = index;
    for (; count > 0; --count) {
        if (endsText(text[at])) return -1;
        at = nextUnitIndex(text, at);
    }
    for (; count < 0; ++count) {
        at = previousUnitIndex(text, at);
        if (at < 0) return -1;
    }
    return static_cast<std::int16_t>(at);
}

}  // namespace zu
