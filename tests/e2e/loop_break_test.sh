#!/usr/bin/env bash
# Ctrl-C in a real terminal stops a macro that calls itself (it never fails,
# so nothing else would stop it); the editor then takes commands again and
# the text is written as if the macro had never run.
. "$(dirname "$0")/lib.sh"

printf 'one\ntwo\n' > "$WORK/loop.txt"

# The state letter of the pane's zu (R while it runs, S while it waits).
editor_state() {
    local pid
    pid=$(editor_pid)
    [ -n "$pid" ] && sed 's/^[^)]*) \(.\).*/\1/' "/proc/$pid/stat"
}

start_terminal
send "clear" Enter
send "$ZU loop.txt" Enter
expect_screen 'Press return to continue' "version screen"
send Enter
expect_screen '^one$' "file shown"

# Register a holds "@a": the macro runs itself again and again.
send O
send -l '@a'
send Escape
send -l '"add@a'

busy=0
for _ in $(seq 1 40); do
    if [ "$(editor_state)" = R ]; then busy=1; break; fi
    sleep 0.05
done
[ "$busy" = 1 ] || fail "the macro is not running"

send C-c
send I
send -l 'hey'
send Escape
send -l ':w'
send Enter
expect_screen '^heyone$' "typed text after Ctrl-C"
for _ in $(seq 1 100); do
    [ "$(cat "$WORK/loop.txt")" = "$(printf 'heyone\r\ntwo\r')" ] && break
    sleep 0.05
done
[ "$(cat "$WORK/loop.txt")" = "$(printf 'heyone\r\ntwo\r')" ] ||
    fail "file after :w is '$(od -c "$WORK/loop.txt" | head -3)'"
[ "$(editor_state)" = R ] && sleep 0.2 && [ "$(editor_state)" = R ] && fail "the editor still runs at full speed"

send -l ':q'
send Enter
wait_for_exit || fail "zu did not end on :q"
finish
