#include "keys/key_input.h"

#include "base/utf8.h"
#include "platform/break_signal.h"
#include "platform/keyboard.h"

namespace zu {

namespace {

// The next key of a feed, or -1 when the feed has ended (it is then off).
int takeFromFeed(const char* feed, bool& active, std::int16_t& pos) {
    if (!active) return -1;
    ++pos;
    if (pos < FEED_SIZE && feed[pos] != '\0') return static_cast<unsigned char>(feed[pos]);
    active = false;
    pos = -1;
    return -1;
}

}  // namespace

void dropFeeds() {
    mapFeedActive = false;
    mapFeedPos = -1;
    pushbackActive = false;
    pushbackPos = -1;
}

int readKey() {
    if (keysLayerState.heldKey >= 0) {
        int held = keysLayerState.heldKey;
        keysLayerState.heldKey = -1;
        return held;
    }
    // Keys from the feeds never reach the keyboard, where Ctrl-C is
    // otherwise noticed: a macro that calls itself never fails and would
    // run on unstoppable. The break handling drops the feeds.
    if (mapFeedActive || pushbackActive) pollBreak();
    int key = takeFromFeed(mapFeed, mapFeedActive, mapFeedPos);
    if (key >= 0) return key;
    key = takeFromFeed(pushbackFeed, pushbackActive, pushbackPos);
    if (key >= 0) return key;
    // The keyboard gives an extended key as 0 and then its scan code; the
    // 0 reads as "#", which the cursor-key maps are written with.
    key = keyboardRead();
    return key == 0 ? '#' : key;
}

bool keyWaiting() { return keysLayerState.heldKey >= 0 || keyboardKeyWaiting(); }

int readCharacterKeys(int first, char* out) {
    int stored = 0;
    out[stored++] = static_cast<char>(first);
    for (int more = utf8SequenceLength(static_cast<unsigned char>(first)) - 1; more > 0; --more) {
        int key = readKey();
        if (!isUtf8Continuation(static_cast<char>(key))) {
            keysLayerState.heldKey = key;
            break;
        }
        out[stored++] = static_cast<char>(key);
    }
    return stored;
}

}  // namespace zu
