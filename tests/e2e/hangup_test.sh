#!/usr/bin/env bash
# Unsaved text outlives the terminal: on a hangup, a terminate or the end of
# the keys, the buffer goes into a rescue file beside the file, exactly as
# :w would have written it, private to the user; the file itself is left
# alone. Without changes nothing is written.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/rescue_fixture.sh"

cd "$WORK"
# Nothing rescued may land in the real home directory.
export HOME="$WORK"

# The rescue is beside the file, and the file itself is left alone.
check_rescue() {
    check_rescue_file "$1" "$2" || return
    [ "$(cat h.txt)" = "$ORIGINAL" ] || fail "$1: the file itself changed"
}

# ---- In a terminal -----------------------------------------------------

# What :w writes after the same edits, for comparison byte for byte.
fresh_file
start_terminal
edit_in_terminal ":w"
send ':w expect.txt' Enter ':q!' Enter
wait_for_exit || fail ":q! did not end zu"
[ "$(bytes expect.txt)" = "$(text_bytes "$EXPECTED")" ] || fail ":w wrote $(bytes expect.txt)"

# SIGHUP to the editor.
fresh_file
edit_in_terminal "SIGHUP"
signal_editor HUP || fail "no zu to hang up"
wait_for_exit || fail "zu did not end on SIGHUP"
check_rescue "SIGHUP" h.txt.rescue
cmp -s h.txt.rescue expect.txt || fail "SIGHUP: rescue differs from what :w writes"
expect_screen 'zu: unsaved text rescued in "h.txt.rescue"' "SIGHUP: the rescue is reported"

# The terminal goes away: the whole tmux server is killed.
fresh_file
: > h.txt.rescue  # taken: the rescue must not replace it
edit_in_terminal "hangup"
pid=$(editor_pid)
tmux -L "$SOCKET" kill-server
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && fail "hangup: zu still runs"
[ -s h.txt.rescue ] && fail "hangup: the existing rescue file was replaced"
check_rescue "hangup" h.txt.rescue1

# ---- Keys from a pipe ----------------------------------------------------


hup_ignored=$(trap -p HUP)
for signal in TERM HUP; do
    [ "$signal" = HUP ] && [ -n "$hup_ignored" ] && continue
    check_piped_signal "$signal"
done

# A hangup the parent asked to ignore (nohup) stays ignored.
fresh_file
rm -f keys.fifo
mkfifo keys.fifo
(trap '' HUP; exec "$ZU" h.txt < keys.fifo > out.txt 2> err.txt) &
ZU_PID=$!
exec 3> keys.fifo
printf '\r%s:1w marker.txt\r' "$EDIT_KEYS" >&3
for _ in $(seq 1 100); do [ -e marker.txt ] && break; sleep 0.05; done
kill -HUP "$ZU_PID"
sleep 0.3
kill -0 "$ZU_PID" 2>/dev/null || fail "nohup: an ignored SIGHUP ended zu"
[ -e h.txt.rescue ] && fail "nohup: an ignored SIGHUP rescued"
kill -TERM "$ZU_PID"
stop_piped
check_rescue "nohup then SIGTERM" h.txt.rescue

# The end of the keys with unsaved changes, and without.
fresh_file
printf '\r%s' "$EDIT_KEYS" | timeout 10 "$ZU" h.txt > out.txt 2> err.txt
status=$?
[ "$status" -eq 0 ] || fail "end of input: status $status"
check_rescue "end of input" h.txt.rescue
grep -qx 'zu: unsaved text rescued in "h.txt.rescue"' err.txt || fail "end of input: report $(cat err.txt)"

fresh_file
printf '\r%s:w\r' "$EDIT_KEYS" | timeout 10 "$ZU" h.txt > out.txt 2> err.txt
[ "$?" -eq 0 ] || fail "end of input after :w: status not 0"
[ -e h.txt.rescue ] && fail "end of input after :w: a rescue file was written"
[ -s err.txt ] && fail "end of input after :w: report $(cat err.txt)"

finish
