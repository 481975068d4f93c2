#!/usr/bin/env bash
# Moving through a file in a real terminal: the arrow keys, PgDn and PgUp
# through the default maps, ^D with a count, and G then '' back.
. "$(dirname "$0")/lib.sh"

for i in $(seq 1 100); do echo "line $i"; done > "$WORK/hundred.txt"



top_line() { screen | sed -n '1p'; }

expect_top() {
    local want=$1 what=$2
    for _ in $(seq 1 100); do
        [ "$(top_line)" = "$want" ] && return 0
        sleep 0.05
    done
    fail "$what: top row is '$(top_line)', wanted '$want'"
}

start_terminal
send "clear" Enter
send "$ZU hundred.txt" Enter
expect_screen 'Press return to continue' "version screen"
send Enter
expect_screen '^line 1$' "file shown"
expect_cursor "0,0" "cursor at the start"

# Arrow keys: Down and Up move by lines, Right and Left by characters.
send Down Down Down Right Right
expect_cursor "2,3" "after Down Down Down Right Right"
send Up Left
expect_cursor "1,2" "after Up Left"
# Right past the end of the line rings the bell and stays.
send Right Right Right Right Right Right Right Right
expect_cursor "5,2" "Right stops at the last character"
send End
expect_screen '^line 100$' "End shows the last line"
expect_cursor "0,11" "End goes to the last line"
send Home
expect_top "line 1" "Home shows the first line"
expect_cursor "0,0" "Home goes to the first line"

# PgDn keeps the last two lines of the old page in view; PgUp comes back.
send PgDn
expect_top "line 23" "PgDn"
expect_cursor "0,0" "cursor on the new top line"
send PgDn
expect_top "line 45" "second PgDn"
send PgUp
expect_top "line 23" "PgUp"
expect_cursor "0,23" "PgUp leaves the cursor at the bottom"
send Home

# ^D with a count scrolls by that many lines, and the count stays.
send 5 C-d
expect_top "line 6" "5 ^D"
expect_cursor "0,0" "cursor after 5 ^D"
send C-d
expect_top "line 11" "^D again"

# G jumps to the last line; '' comes back to the line it left.
send 3 j
expect_cursor "0,3" "three lines down"
send G
expect_screen '^line 100$' "last line shown"
expect_cursor "0,11" "G puts the last line in the middle"
send "'" "'"
expect_top "line 3" "'' back near the old place"
expect_cursor "0,11" "'' lands on the line left behind"
screen | sed -n '12p' | grep -qx 'line 14' || fail "'' did not come back to line 14"

send : q Enter
wait_for_exit || fail "zu did not end on :q"
finish
