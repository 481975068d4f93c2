#!/usr/bin/env bash
# The change operator in a real terminal: cw takes the word out and input
# mode types its replacement; u gives the word back and u again the
# replacement; :wq writes the text with CR LF line ends.
. "$(dirname "$0")/lib.sh"

printf 'one two three\nsecond line\n' > "$WORK/words.txt"


start_terminal
send "clear" Enter
send "$ZU words.txt" Enter
expect_screen 'Press return to continue' "version screen"
send Enter
expect_row 1 "one two three" "file shown"

# cw on the second word: the word goes at once, the blank after it stays,
# and typing starts where the word was.
send w c w
expect_screen 'Input Mode' "input mode indicator"
expect_row 1 "one  three" "cw took the word out"
expect_cursor "4,0" "cursor where the word was"
send -l "2"
expect_row 1 "one 2 three" "typed replacement"
send Escape
expect_cursor "4,0" "Escape steps back onto the typed character"
screen | grep -q 'Input Mode' && fail "indicator left after Escape"

# u puts the word back in place of the typed text; u again the replacement.
send u
expect_row 1 "one two three" "u gave the word back"
expect_row 2 "second line" "the next line untouched by u"
send u
expect_row 1 "one 2 three" "u u typed the replacement again"

send : w q Enter
wait_for_exit || fail "zu did not end on :wq"
printf 'one 2 three\r\nsecond line\r\n' > "$WORK/expected.txt"
cmp -s "$WORK/words.txt" "$WORK/expected.txt" ||
    fail "written file: $(od -c "$WORK/words.txt" | head -n 3)"
finish
