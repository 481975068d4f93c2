#include "platform/character_set.h"

#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <initializer_list>
#include <langinfo.h>

#include "platform/files.h"

namespace zu {

namespace {

bool tablesAreUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Asked for by name, for ZUCHARSET=utf8 in a locale of another character
// set; C.UTF-8 comes with the C library on current systems.
bool takeSomeUtf8Tables() {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, name) && tablesAreUtf8()) return true;
    return false;
}

// wchar_t holds every character on this system (32 bits), so the wide
// functions take a character's value as it is.
wint_t wide(char32_t c) { return static_cast<wint_t>(c); }

}  // namespace

CharacterSetChoice characterSetChoice() {
    const char* value = environmentSetting("ZUCHARSET");
    if (value && std::strcmp(value, "cp437") == 0) return CharacterSetChoice::bytes;
    if (value && std::strcmp(value, "utf8") == 0) return CharacterSetChoice::characters;
    return CharacterSetChoice::fromLocale;
}

bool characterSetChoiceUnknown() {
    return environmentSetting("ZUCHARSET") && characterSetChoice() == CharacterSetChoice::fromLocale;
}

bool takeCharacterTables() {
    // Only the character type tables: numbers, messages and sorting keep
    // the C locale's forms.
    std::setlocale(LC_CTYPE, "");
    switch (characterSetChoice()) {
        case CharacterSetChoice::bytes: return false;
        case CharacterSetChoice::characters: return tablesAreUtf8() || takeSomeUtf8Tables();
        case CharacterSetChoice::fromLocale: return tablesAreUtf8();
    }
    return false;
}

int characterCells(char32_t c) {
    static_assert(sizeof(wchar_t) >= 4, "a wide character must hold every character");
    return ::wcwidth(static_cast<wchar_t>(c));
}

bool characterIsAlphanumeric(char32_t c) { return std::iswalnum(wide(c)) != 0; }
bool characterIsUpper(char32_t c) { return std::iswupper(wide(c)) != 0; }
bool characterIsLower(char32_t c) { return std::iswlower(wide(c)) != 0; }
char32_t characterToUpper(char32_t c) { return static_cast<char32_t>(std::towupper(wide(c))); }
char32_t characterToLower(char32_t c) { return static_cast<char32_t>(std::towlower(wide(c))); }

}  // namespace zu
