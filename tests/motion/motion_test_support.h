// Shared pieces of the motion tests: texts to edit; the keys that put the
// cursor somewhere are the harness's (cursorTo).
#pragma once
#include <string>
#include <vector>

#include "harness/buffer_text.h"
#include "harness/session.h"

namespace zu::test {

// Lines "line 1" .. "line n", one to a row.
inline std::string numberedText(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

// The motion tests' name for textOf.
inline std::string joinedLines(const std::vector<std::string>& lines) { return textOf(lines); }

// Characters of every length the character view steps over, as UTF-8.
inline const std::string E_ACUTE = "\xC3\xA9";       // é: two bytes, one cell
inline const std::string EURO = "\xE2\x82\xAC";      // €: three bytes, one cell
inline const std::string EM_DASH = "\xE2\x80\x94";   // —: three bytes, one cell, the first as €'s
inline const std::string SUN = "\xE6\x97\xA5";       // 日: three bytes, two cells
inline const std::string BOOK = "\xE6\x9C\xAC";      // 本: three bytes, two cells
inline const std::string GRIN = "\xF0\x9F\x98\x80";  // 😀: four bytes, two cells
inline const std::string ACUTE_MARK = "\xCC\x81";    // U+0301, joins the character before it
inline const std::string E_MARKED = "e" + ACUTE_MARK;  // one character of three bytes, one cell

enum class View { characters, bytes };

// a.txt holding text, opened in the given view (the file must be valid
// UTF-8 for the character view).
inline SessionSetup viewSetup(const std::string& text, View view) {
    SessionSetup setup;
    setup.args = {"a.txt"};
    setup.files = {{"a.txt", text}};
    if (view == View::characters) setup.environment["ZUCHARSET"] = "utf8";
    return setup;
}

}  // namespace zu::test
