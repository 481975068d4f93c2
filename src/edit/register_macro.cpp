// @ and @@: a register's text run as keys through the map feed.
#include "edit/register_macro.h"

#include <cstring>

#include "edit/registers.h"
#include "keys/key_input.h"
#include "text/key_table.h"
#include "text/line_list.h"

namespace zu {

Outcome runRegisterMacro(char letter) {
    if (letter == '@') letter = lastMacroRegister;
    if (letter < 'a' || letter > 'z') return Outcome::failed;
    Register* reg = namedRegisters[letter - 'a'];
    if (reg->lineCount <= 0) return Outcome::failed;
    lastMacroRegister = letter;
    mapFeed[0] = '\0';
    std::size_t length = 0;
    LineNode* node = reg->chain;
    for (std::int16_t i = 0; i < reg->lineCount && node; ++i, node = node->next) {
        std::size_t textLength = std::strlen(node->text);
        if (length + textLength >= FEED_SIZE) break;
        std::memcpy(mapFeed + length, node->text, textLength + 1);
        length += textLength;
        // Lines are joined without their newlines. The last text of a
        // character register may lack one; it is then taken whole.
        if (length > 0 && mapFeed[length - 1] == '\n') mapFeed[--length] = '\0';
    }
    // A macro started from inside a running feed starts at its own
    // beginning rather than part-way in.
    mapFeedPos = -1;
    mapFeedActive = true;
    return Outcome::done;
}

}  // namespace zu
