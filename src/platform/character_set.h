// What the terminal draws from the bytes it is sent, and the C library's
// character tables that go with it. A terminal in a UTF-8 locale draws
// characters from their UTF-8 sequences, so a buffer of valid UTF-8 can be
// shown and edited by characters there; anywhere else every byte is shown
// as its PC glyph. ZUCHARSET overrides the locale: cp437 keeps the byte
// view, utf8 takes the character view whatever the locale says.
#pragma once

namespace zu {

enum class CharacterSetChoice { fromLocale, bytes, characters };
// ZUCHARSET as it is now: unset or empty follows the locale.
CharacterSetChoice characterSetChoice();
// ZUCHARSET holds something that is neither cp437 nor utf8 (said once at
// start, and then the locale decides).
bool characterSetChoiceUnknown();

// Sets the C library's character type tables from the locale (LC_ALL,
// LC_CTYPE, LANG) and tells whether buffers may be shown by characters:
// the locale's character set is UTF-8 and ZUCHARSET does not say cp437, or
// ZUCHARSET says utf8 (then a UTF-8 table is taken if the locale has none;
// without one there is no character view). Called once at start.
bool takeCharacterTables();

// The cells the system's width tables give a character: 1 or 2, 0 for one
// that joins the character before it (a combining mark), -1 for one that
// cannot be shown as itself (a control character, an unassigned value).
// Meaningful once takeCharacterTables has said yes.
int characterCells(char32_t c);
// A letter or digit in the character tables (a letter outside ASCII counts).
bool characterIsAlphanumeric(char32_t c);
bool characterIsUpper(char32_t c);
bool characterIsLower(char32_t c);
char32_t characterToUpper(char32_t c);
char32_t characterToLower(char32_t c);

}  // namespace zu
