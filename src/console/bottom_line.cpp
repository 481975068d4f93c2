// The small line editor of the message line, for what is typed after ":",
// "/", "?" and "!". A line wider than the row shows its end, so the cursor
// and what was typed last stay in view and the row never wraps.
#include <cstring>

#include "base/utf8.h"
#include "console/character_units.h"
#include "console/console.h"
#include "console/message_line.h"
#include "console/screen_scene.h"
#include "keys/key_codes.h"
#include "keys/key_input.h"

namespace zu {

namespace {

constexpr int KEY_QUOTE = 22;  // ^V: the next key is stored as it is

struct BottomLine {
    char prompt;
    const char* buf;
    int last;  // index of the last character stored, -1 for none
};

// A unit of what was typed, as the message line shows it: one byte, or
// where the terminal draws characters a whole character (a control byte is
// a unit alone, shown as its caret pair).
CharacterUnit typedUnitAt(const char* text, int index, int last) {
    auto byte = static_cast<unsigned char>(text[index]);
    if (byte < 0x20) return {UnitKind::glyphs, 1, 2};
    if (!charactersDrawn) return {UnitKind::glyphs, 1, 1};
    int reach = 0;
    while (index + reach <= last && static_cast<unsigned char>(text[index + reach]) >= 0x20) ++reach;
    return characterUnitAt(text + index, static_cast<std::size_t>(reach));
}

// Where the last unit of the text starts (the text is cut forward, as it
// is shown).
int lastUnitStart(const char* text, int last) {
    int start = 0;
    for (int at = 0; at <= last; at += typedUnitAt(text, at, last).length) start = at;
    return start;
}

void putUnit(const char* text, const CharacterUnit& unit) {
    if (unit.kind == UnitKind::character)
        conPutCharacter(text, unit.length, unit.cells);
    else
        for (int i = 0; i < unit.length; ++i) putVisibleChar(text[i]);
}

// The prompt and the text, from the cell that lets the end of the text and
// the cursor after it fit in the row.
void showPromptAndText(const BottomLine& line) {
    clearMessageLine();
    int cells = line.prompt ? 1 : 0;
    for (int j = 0; j <= line.last; j += typedUnitAt(line.buf, j, line.last).length)
        cells += typedUnitAt(line.buf, j, line.last).cells;
    int skip = cells - (screenWidth - 1);  // cells that go out of view on the left
    if (line.prompt) {
        if (skip <= 0) conPutChar(line.prompt);
        --skip;
    }
    for (int j = 0; j <= line.last;) {
        CharacterUnit unit = typedUnitAt(line.buf, j, line.last);
        const char c = line.buf[j];
        if (skip <= 0) {
            putUnit(line.buf + j, unit);
        } else if (skip < unit.cells) {
            // Partly in view: a blank for the half of a wide character, the
            // second half of a caret pair, or the bytes of glyphs in view.
            if (unit.kind == UnitKind::character)
                conPutChar(' ');
            else if (unit.length == 1)
                conPutChar(static_cast<char>(static_cast<unsigned char>(c) + 64));
            else
                for (int i = skip; i < unit.length; ++i) conPutChar(line.buf[j + i]);
        }
        skip -= unit.cells;
        j += unit.length;
    }
}

// The cursor stands after the last character; one more of cells cells
// would reach the row's last cell, where a write would wrap.
bool fitsInRow(int cells) {
    std::int16_t col = conCursorColumn();
    return col + cells < screenWidth;
}

void paintBottomLine(void* context) {
    paintSceneBelow();
    showPromptAndText(*static_cast<const BottomLine*>(context));
}

}  // namespace

void putVisibleChar(char c) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
        conPutChar('^');
        conPutChar(static_cast<char>(byte + 64));
    } else {
        conPutChar(c);
    }
}

BottomLineInput readBottomLine(char prompt, char* buf) {
    BottomLine line = {prompt, buf, -1};
    SceneScope scene(paintBottomLine, &line);
    if (prompt) {
        clearMessageLine();
        conPutChar(prompt);
    }
    // Every keystroke counts, erasures and Return included (each byte of a
    // character too), so at most BOTTOM_INPUT_KEYS - 1 bytes are stored and
    // buf never overflows.
    for (int keys = 0; keys < BOTTOM_INPUT_KEYS; ++keys) {
        int key = readKey();
        if (key == KEY_BACKSPACE || key == KEY_DELETE) {
            if (line.last < 0) {
                returnToTextCursor();
                buf[0] = '\0';
                return {.abandoned = true, .lastIndex = -1};
            }
            // A character goes whole.
            line.last = lastUnitStart(buf, line.last) - 1;
            showPromptAndText(line);
            continue;
        }
        if (key == KEY_RETURN) {
            conPutChar('\r');
            buf[line.last + 1] = '\0';
            return {.abandoned = false, .lastIndex = line.last};
        }
        if (key == KEY_QUOTE) key = readKey();
        const int first = line.last + 1;
        char bytes[UTF8_MAX_BYTES];
        const int count = charactersDrawn ? readCharacterKeys(key, bytes) : (bytes[0] = static_cast<char>(key), 1);
        // The bytes of a character count as keys: one that would run past
        // the keys a line may take ends the line as running out of keys does.
        if (keys + count > BOTTOM_INPUT_KEYS) break;
        keys += count - 1;
        for (int i = 0; i < count; ++i) buf[++line.last] = bytes[i];
        CharacterUnit unit = typedUnitAt(buf, first, line.last);
        if (unit.length == line.last - first + 1 && fitsInRow(unit.cells))
            putUnit(buf + first, unit);
        else
            showPromptAndText(line);
    }
    buf[0] = '\0';
    return {.abandoned = true, .lastIndex = -1};
}

}  // namespace zu
