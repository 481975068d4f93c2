#!/usr/bin/env bash
# Editing in a real terminal: typing with i and Escape, dd and p, u and u
# again, with the screen checked after each.
. "$(dirname "$0")/lib.sh"

printf 'alpha\nbeta\ngamma\n' > "$WORK/words.txt"


start_terminal
send "clear" Enter
send "$ZU words.txt" Enter
expect_screen 'Press return to continue' "version screen"
send Enter
expect_row 1 "alpha" "file shown"

# Typing: i, the text, Escape. The indicator shows while typing.
send i
expect_screen 'Input Mode' "input mode indicator"
send -l "hello "
expect_row 1 "hello alpha" "typed text in the line"
expect_cursor "6,0" "cursor after the typed text"
send Escape
expect_cursor "5,0" "Escape steps back onto the last typed character"
screen | grep -q 'Input Mode' && fail "indicator left after Escape"

# A line break typed in the middle of a line splits it.
send j 0 i
send -l "be"
send Enter Escape
expect_row 2 "be" "first part of the split line"
expect_row 3 "beta" "second part of the split line"

# dd takes the line out, p puts it back below the next line.
send 1 G d d
expect_row 1 "be" "dd removed the first line"
send p
expect_row 1 "be" "line above the put"
expect_row 2 "hello alpha" "p put the deleted line below"
expect_cursor "0,1" "cursor on the put line"

# u takes the put back; u again puts it there once more.
send u
expect_row 2 "beta" "u removed the put line"
send u
expect_row 2 "hello alpha" "u u put it back"
expect_row 5 "~" "rows past the end"

send : q ! Enter
wait_for_exit || fail "zu did not end on :q!"
finish
