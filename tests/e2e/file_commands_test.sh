#!/usr/bin/env bash
# The real zu in a real terminal: a change written with :w (CR LF on
# disk), :q refused on a changed buffer, the option display of :set all,
# and a setup file in the working directory applied.
. "$(dirname "$0")/lib.sh"

printf 'first line\nsecond line\nthird line\n' > "$WORK/notes.txt"

start_terminal
send "clear" Enter
send "$ZU notes.txt" Enter
expect_screen 'Press return to continue' "version screen"
send Enter
expect_screen '^first line' "file shown"

# A change, then :q, which refuses and keeps the editor.
send x
expect_screen '^irst line' "x deleted the first character"
send : 2 u p Enter
expect_screen '^SECOND LINE' "the second line upper-cased"
send : q Enter
expect_screen 'No write since last change, \("q!" overrides\)' "q refused on a changed buffer"
sleep 0.2
[ -n "$(editor_pid)" ] || fail "zu ended on :q with a changed buffer"

# :w writes every line with CR LF and says what it wrote.
send : w Enter
expect_screen '"notes.txt" 3 lines, 36 characters' "write summary"
printf 'irst line\r\nSECOND LINE\r\nthird line\r\n' | cmp -s - "$WORK/notes.txt" ||
    fail "notes.txt on disk: $(od -c "$WORK/notes.txt" | head -3)"
send : q Enter
wait_for_exit || fail "zu did not end on :q after the write"
expect_screen '^\$' "shell prompt after :q"

# A setup file of the user's own in the working directory is applied, and
# :set all shows it and the options it set, laid out line by line.
printf ':set ts=4 ai\n' > "$WORK/EXRC"
chmod 644 "$WORK/EXRC"
printf 'a\tb\n' > "$WORK/tabs.txt"
send "clear" Enter
send "$ZU tabs.txt" Enter
expect_screen 'Press return to continue' "version screen with EXRC"
send Enter
expect_screen '^a   b$' "tab stops of 4 from EXRC"
send : s e t Space a l l Enter
expect_screen 'Press return to continue' "set all waits"
rows=$(screen | grep -v '^$' | tail -n 6)
expected="Setup (EXRC) file = $WORK/EXRC
ai aw nobackup beep noic showmode magic nonu ws
wm=0 rmar=70 ts=4 ctr=40 esc2=^[ cursor=inbox sections=\"HUHXH bp\"
lines=25 vid=ram
colors = white on black
Press return to continue"
[ "$(printf '%s\n' "$rows" | sed 's/ *$//')" = "$expected" ] || {
    fail "set all layout"
    printf '%s\n' "$rows" | sed 's/^/    | /' >&2
}
send Enter
expect_screen '^a   b$' "window redrawn after set all"
send : q Enter
wait_for_exit || fail "zu did not end on :q after set all"

finish
