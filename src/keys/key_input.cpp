#include "keys/key_input.h"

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

bool keyWaiting() { return keyboardKeyWaiting(); }

}  // namespace zu
