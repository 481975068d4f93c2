#!/usr/bin/env bash
# Every signal that would end zu from outside — not only a hangup or a
# terminate — rescues the unsaved text, gives the terminal back as it was
# and ends zu as that signal would; one the parent asked to ignore stays
# ignored. When neither the file's directory nor the home directory takes
# the rescue, it goes to TMPDIR and the report says so. A file that cannot
# be loaded ends zu without a rescue of the empty buffer it leaves.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/rescue_fixture.sh"

cd "$WORK"
export HOME="$WORK"
# SIGQUIT and SIGXCPU would leave a core file behind otherwise.
ulimit -c 0
# Here a rescue is checked by its bytes alone: the file edited is not
# always h.txt.
check_rescue() { check_rescue_file "$@"; }

# ---- In a terminal -----------------------------------------------------

start_terminal
send "ulimit -c 0" Enter
before=$(terminal_settings)

for signal in QUIT USR1 USR2 ALRM XCPU VTALRM PROF; do
    fresh_file
    edit_in_terminal "SIG$signal" "$ZU h.txt"
    signal_editor "$signal" || fail "SIG$signal: no zu to signal"
    wait_for_exit || fail "SIG$signal: zu did not end"
    check_rescue "SIG$signal" h.txt.rescue
    expect_screen 'zu: unsaved text rescued in "h.txt.rescue"' "SIG$signal: the rescue is reported"
    # Back on the main screen, in the terminal's own modes.
    expect_screen '^\$' "SIG$signal: the shell's screen is back"
    [ "$(terminal_settings)" = "$before" ] || fail "SIG$signal: terminal settings differ"
    [ "$(cat h.txt)" = "$ORIGINAL" ] || fail "SIG$signal: the file itself changed"
done

# Nowhere beside the file (its directory went away) and no home directory:
# the rescue goes to TMPDIR, and the report names it there.
rm -rf sub tmp && mkdir sub tmp
printf '%s\n' "$ORIGINAL" > sub/h.txt
edit_in_terminal "TMPDIR" "HOME=$WORK/no-home TMPDIR=$WORK/tmp $ZU sub/h.txt"
rm -rf sub
signal_editor TERM || fail "TMPDIR: no zu to signal"
wait_for_exit || fail "TMPDIR: zu did not end"
check_rescue "TMPDIR" tmp/h.txt.rescue
expect_screen "zu: unsaved text rescued in \"$WORK/tmp/h.txt.rescue\"" "TMPDIR: the report names where it went"
[ -e no-home ] && fail "TMPDIR: a home directory was made"

# A load that fails ends zu with the reader's message, and no rescue of the
# empty buffer it leaves beside the file that failed.
fresh_file
printf 'ab\000cd\n' > nul.dat
send "clear" Enter
send "$ZU h.txt" Enter
expect_screen 'Press return to continue' "failed load: version screen"
send Enter
expect_screen '^one' "failed load: file shown"
send ':e nul.dat' Enter
wait_for_exit || fail "failed load: zu did not end"
expect_screen '^\$' "failed load: the shell's screen is back"
leftover=$(compgen -G '*.rescue*'; compgen -G '.*.rescue*')
[ -z "$leftover" ] && [ ! -e nul.dat.rescue ] || fail "failed load: a rescue was written: $leftover"
screen | grep -q 'unsaved text rescued' && fail "failed load: a rescue is claimed"
tmux -L "$SOCKET" kill-server

# ---- Keys from a pipe ----------------------------------------------------


# The program ends as the signal would: the shell sees 128 and its number.
# (Not SIGQUIT: a script's background job starts with it ignored.)
for signal in USR2 XCPU RTMIN; do check_piped_signal "$signal"; done

# Signals the parent asked to ignore stay ignored; a terminate still rescues.
fresh_file
ignore_some() { trap '' QUIT USR1 ALRM PROF; exec "$@"; }
start_piped ignore_some "$ZU"
for signal in QUIT USR1 ALRM PROF; do
    kill "-$signal" "$ZU_PID"
done
sleep 0.3
kill -0 "$ZU_PID" 2>/dev/null || fail "ignored signals ended zu"
[ -e h.txt.rescue ] && fail "an ignored signal rescued"
kill -TERM "$ZU_PID"
stop_piped
check_rescue "ignored, then SIGTERM" h.txt.rescue

finish
