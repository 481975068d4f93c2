#include "platform/key_decoder.h"

namespace zu {

namespace {

constexpr unsigned char ESCAPE = 27;

// Scan codes the PC keyboard gave the keys a terminal sends as sequences.
constexpr unsigned char SCAN_HOME = 0x47;
constexpr unsigned char SCAN_UP = 0x48;
constexpr unsigned char SCAN_PAGE_UP = 0x49;
constexpr unsigned char SCAN_LEFT = 0x4B;
constexpr unsigned char SCAN_RIGHT = 0x4D;
constexpr unsigned char SCAN_END = 0x4F;
constexpr unsigned char SCAN_DOWN = 0x50;
constexpr unsigned char SCAN_PAGE_DOWN = 0x51;
constexpr unsigned char SCAN_INSERT = 0x52;
constexpr unsigned char SCAN_DELETE = 0x53;
constexpr unsigned char SCAN_CTRL_LEFT = 0x73;
constexpr unsigned char SCAN_CTRL_RIGHT = 0x74;
constexpr unsigned char SCAN_F1 = 0x3B;

// No key a terminal sends is longer; a longer run of parameter bytes is not
// a key sequence, and the Escape in front of it is a key of its own.
constexpr std::size_t MAX_SEQUENCE_LENGTH = 32;

// The modifier parameter of xterm-style sequences is 1 + a bit set
// (1 shift, 2 alt, 4 ctrl).
constexpr unsigned MODIFIER_CTRL_BIT = 4;

DecodedKey notSequence() { return {KeyDecode::notSequence, 1, 0}; }
DecodedKey incomplete() { return {KeyDecode::incomplete, 0, 0}; }
DecodedKey extended(std::size_t length, unsigned char scan) {
    return {KeyDecode::extendedKey, length, scan};
}
DecodedKey ignored(std::size_t length) { return {KeyDecode::ignoredSequence, length, 0}; }

bool isFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }
bool isParameterByte(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediateByte(unsigned char b) { return b >= 0x20 && b <= 0x2F; }

// The numbers of a parameter string "n;m": the first and the second (0 when
// absent). plain is false when the string holds anything but digits and ';'
// (private markers such as '<' or '?', used by mouse reports and replies).
struct Parameters {
    unsigned first = 0;
    unsigned second = 0;
    int count = 0;
    bool plain = true;
};

Parameters readParameters(const unsigned char* bytes, std::size_t count) {
    Parameters p;
    unsigned field = 0;  // fields beyond the second are read but not kept
    bool fieldSeen = false;
    int fieldIndex = 0;
    auto endField = [&] {
        if (fieldIndex == 0) p.first = field;
        if (fieldIndex == 1) p.second = field;
        ++fieldIndex;
        field = 0;
    };
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char b = bytes[i];
        if (b >= '0' && b <= '9') {
            // Capped instead of overflowing; no key uses a number this large.
            if (field < 10000) field = field * 10 + (b - '0');
            fieldSeen = true;
        } else if (b == ';') {
            endField();
            fieldSeen = true;
        } else {
            p.plain = false;
        }
    }
    if (fieldSeen) endField();
    p.count = fieldIndex;
    return p;
}

bool modifierHasCtrl(unsigned modifier) {
    return modifier >= 2 && ((modifier - 1) & MODIFIER_CTRL_BIT) != 0;
}

// A cursor or function key named by the final byte of an xterm-style
// sequence (CSI or SS3), given its modifier; 0 when the final byte names no
// key of the PC keyboard.
unsigned char keyOfLetter(unsigned char final, unsigned modifier) {
    bool ctrl = modifierHasCtrl(modifier);
    switch (final) {
    case 'A': return SCAN_UP;
    case 'B': return SCAN_DOWN;
    case 'C': return ctrl ? SCAN_CTRL_RIGHT : SCAN_RIGHT;
    case 'D': return ctrl ? SCAN_CTRL_LEFT : SCAN_LEFT;
    case 'H': return SCAN_HOME;
    case 'F': return SCAN_END;
    case 'P': return SCAN_F1;
    case 'Q': return SCAN_F1 + 1;
    case 'R': return SCAN_F1 + 2;
    case 'S': return SCAN_F1 + 3;
    default: return 0;
    }
}

// The keys of the "CSI n ~" form (vt220 editing keypad and function keys).
unsigned char keyOfTildeNumber(unsigned n) {
    switch (n) {
    case 1: case 7: return SCAN_HOME;
    case 4: case 8: return SCAN_END;
    case 2: return SCAN_INSERT;
    case 3: return SCAN_DELETE;
    case 5: return SCAN_PAGE_UP;
    case 6: return SCAN_PAGE_DOWN;
    case 11: case 12: case 13: case 14: case 15: return static_cast<unsigned char>(SCAN_F1 + (n - 11));
    case 17: case 18: case 19: case 20: case 21: return static_cast<unsigned char>(SCAN_F1 + 5 + (n - 17));
    default: return 0;
    }
}

// The modifier of a letter-final sequence: "1;5D" carries it second, the
// older "5D" alone.
unsigned letterModifier(const Parameters& p) {
    if (p.count >= 2) return p.second;
    return p.first;
}

// bytes[0] is Escape, bytes[1] is '['.
DecodedKey decodeCsi(const unsigned char* bytes, std::size_t count) {
    if (count < 3) return incomplete();
    if (bytes[2] == '[') {
        // The Linux console's F1-F5: ESC [ [ A .. ESC [ [ E.
        if (count < 4) return incomplete();
        unsigned char b = bytes[3];
        if (b >= 'A' && b <= 'E') return extended(4, static_cast<unsigned char>(SCAN_F1 + (b - 'A')));
        if (isFinalByte(b)) return ignored(4);
        return notSequence();
    }
    std::size_t i = 2;
    while (i < count && isParameterByte(bytes[i])) ++i;
    std::size_t parametersEnd = i;
    while (i < count && isIntermediateByte(bytes[i])) ++i;
    if (i >= MAX_SEQUENCE_LENGTH) return notSequence();
    if (i == count) return incomplete();
    unsigned char final = bytes[i];
    if (!isFinalByte(final)) return notSequence();
    std::size_t length = i + 1;
    if (parametersEnd != i) return ignored(length);  // intermediates: no key of ours
    Parameters p = readParameters(bytes + 2, parametersEnd - 2);
    if (!p.plain) return ignored(length);
    unsigned char scan = 0;
    if (final == '~')
        scan = keyOfTildeNumber(p.first);
    else
        scan = keyOfLetter(final, letterModifier(p));
    return scan ? extended(length, scan) : ignored(length);
}

// bytes[0] is Escape, bytes[1] is 'O'.
DecodedKey decodeSs3(const unsigned char* bytes, std::size_t count) {
    std::size_t i = 2;
    // Some terminals put a modifier between O and the letter: ESC O 5 D.
    while (i < count && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
    if (i >= MAX_SEQUENCE_LENGTH) return notSequence();
    if (i == count) return incomplete();
    unsigned char final = bytes[i];
    if (!isFinalByte(final)) return notSequence();
    std::size_t length = i + 1;
    Parameters p = readParameters(bytes + 2, i - 2);
    unsigned modifier = p.count >= 2 ? p.second : p.first;
    unsigned char scan = 0;
    switch (final) {
    // rxvt sends Ctrl with the cursor keys as lower-case SS3 letters.
    case 'a': scan = SCAN_UP; break;
    case 'b': scan = SCAN_DOWN; break;
    case 'c': scan = SCAN_CTRL_RIGHT; break;
    case 'd': scan = SCAN_CTRL_LEFT; break;
    default: scan = keyOfLetter(final, modifier); break;
    }
    return scan ? extended(length, scan) : ignored(length);
}

}  // namespace

DecodedKey decodeKeySequence(const unsigned char* bytes, std::size_t count) {
    if (count == 0 || bytes[0] != ESCAPE) return notSequence();
    if (count == 1) return incomplete();
    if (bytes[1] == '[') return decodeCsi(bytes, count);
    if (bytes[1] == 'O') return decodeSs3(bytes, count);
    return notSequence();
}

}  // namespace zu
