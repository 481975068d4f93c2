#!/usr/bin/env bash
# Searching and substituting in a real terminal: / and n move the cursor,
# :%s changes every line shown, u brings the text back, and a bad pattern
# shows its message without ending the editor.
. "$(dirname "$0")/lib.sh"

printf 'alpha one\nbeta two\ngamma one\ndelta three\n' > "$WORK/words.txt"


start_terminal
send "clear" Enter
send "$ZU words.txt" Enter
expect_screen 'Press return to continue' "version screen"
send Enter
expect_screen '^alpha one$' "file shown"

send / o n e Enter
expect_cursor "6,0" "/one finds the match after the cursor"
send n
expect_cursor "6,2" "n finds the next line with one"
send n
expect_cursor "6,0" "n wraps round to the first line"

send : % s / o n e / 1 / g Enter
expect_screen '^alpha 1$' "substitute on the first line"
expect_screen '^gamma 1$' "substitute on the third line"
send u
expect_screen '^alpha one$' "undo brings the first line back"
expect_screen '^gamma one$' "undo brings the third line back"

send / a '\' '(' Enter
expect_screen 'unmatched \(\)' "pattern error shown"
send : q ! Enter
wait_for_exit || fail "zu did not end on :q!"
finish
