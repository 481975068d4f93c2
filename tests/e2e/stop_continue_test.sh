#!/usr/bin/env bash
# Job control: zu stopped from outside gives the terminal back to the shell
# (its own modes, the main screen); after fg the editor's screen is back and
# keys work at once.
. "$(dirname "$0")/lib.sh"

printf 'alpha\nbeta\ngamma\n' > "$WORK/s.txt"

alternate_screen() { tmux -L "$SOCKET" display-message -p '#{alternate_on}'; }

start_terminal
# A shell with job control, as a user has.
send "exec env HISTFILE= PS1='$ ' bash --norc --noprofile -i" Enter
sleep 0.3
send "clear" Enter
before=$(terminal_settings)

send "clear" Enter
send "$ZU s.txt" Enter
expect_screen 'Press return to continue' "version screen"
send Enter
expect_screen '^alpha' "file shown"
[ "$(alternate_screen)" = 1 ] || fail "the editor does not use the alternate screen"

pid=$(editor_pid)
[ -n "$pid" ] || fail "no zu running"
kill -TSTP "$pid"
expect_screen 'Stopped' "the shell reports the stopped job"
[ "$(alternate_screen)" = 0 ] || fail "still on the alternate screen after the stop"
screen | grep -q '^alpha' && fail "the editor's screen was left for the shell"
stopped=$(terminal_settings)
[ "$before" = "$stopped" ] || fail "terminal settings differ while zu is stopped"
send "stty -a > stty-a.txt" Enter
for _ in $(seq 1 100); do [ -s "$WORK/stty-a.txt" ] && break; sleep 0.05; done
for mode in echo icanon; do
    tr ' ;' '\n\n' < "$WORK/stty-a.txt" | grep -qx -- "$mode" || fail "$mode not on while zu is stopped"
done

send "clear" Enter
send "fg" Enter
# No key sent yet: the continuation alone repaints.
expect_screen '^alpha' "the editor's screen after fg"
[ "$(alternate_screen)" = 1 ] || fail "not on the alternate screen after fg"
# Raw mode again: a motion and an insert take effect without Return.
send j
send A
send '!' Escape
expect_screen '^beta!$' "keys work after fg"
send : w q Enter
wait_for_exit || fail "zu did not end on :wq"
[ "$(od -An -c "$WORK/s.txt" | tr -s ' ')" = "$(printf 'alpha\r\nbeta!\r\ngamma\r\n' | od -An -c | tr -s ' ')" ] ||
    fail "file after :wq: $(od -c "$WORK/s.txt")"
after=$(terminal_settings)
[ "$before" = "$after" ] || fail "terminal settings differ after :wq"

# ^Z typed in the editor is a key it rejects, not a stop.
send "clear" Enter
send "$ZU s.txt" Enter
expect_screen 'Press return to continue' "version screen again"
send Enter
expect_screen '^alpha' "file shown again"
send C-z
sleep 0.3
screen | grep -q 'Stopped' && fail "^Z stopped the editor"
[ -n "$(editor_pid)" ] || fail "^Z ended the editor"
send : q Enter
wait_for_exit || fail "zu did not end on :q"

finish
