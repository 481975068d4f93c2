#!/usr/bin/env bash
# The real zu in a real terminal: the version screen, the file after Return,
# Ctrl-C, the quit command and the terminal restored on every way out.
. "$(dirname "$0")/lib.sh"

printf 'first line\nsecond line\n' > "$WORK/notes.txt"

# Start, the version screen, then the file.
start_terminal
before=$(terminal_settings)
send "clear" Enter
send "$ZU notes.txt" Enter
expect_screen 'ZU Screen Editor' "version screen"
expect_screen 'Press return to continue' "version screen prompt"
send Escape
send x
sleep 0.2
expect_screen 'ZU Screen Editor' "keys other than Return are ignored"
send Enter
expect_screen '^first line' "file shown"
expect_screen '^second line' "second line shown"
expect_screen '"notes.txt" 2 lines, 25 characters' "summary on the message line"
screen | sed -n '3p' | grep -q '^~' || fail "rows past the end show ~"
[ "$(cursor_position)" = "0,0" ] || fail "cursor not on the first character: $(cursor_position)"

# Ctrl-C breaks off a half-typed command; the editor stays.
send d
send C-c
sleep 0.2
expect_screen '^first line' "still editing after Ctrl-C"

# Quit: back at the shell with the terminal as it was.
send : q Enter
wait_for_exit || fail "zu did not end on :q"
expect_screen '^\$' "shell prompt after :q"
screen | grep -q 'first line' && fail "the editor's screen was left behind"
after=$(terminal_settings)
[ "$before" = "$after" ] || fail "terminal settings differ after :q"

# Tabs, control bytes and a long line look as the painter draws them.
printf 'a\tb\n\001x\n%s\n' "$(printf 'w%.0s' $(seq 1 90))" > "$WORK/shapes.txt"
send "clear" Enter
send "$ZU shapes.txt" Enter
expect_screen 'Press return to continue' "version screen for shapes"
send Enter
expect_screen '^a       b$' "tab expanded to the next stop"
expect_screen '^\^Ax$' "control byte shown as a caret pair"
screen | sed -n '3p' | grep -qE '^w{80}$' || fail "long line fills its first row"
screen | sed -n '4p' | grep -qE '^w{10}$' || fail "long line wraps onto the next row"
send : q Enter
wait_for_exit || fail "zu did not end on :q for shapes"

# A file that does not exist is a new file.
send "clear" Enter
send "$ZU fresh.txt" Enter
expect_screen 'Press return to continue' "version screen for a new file"
send Enter
expect_screen '"fresh.txt" \[New file\]' "new-file summary"
screen | sed -n '2p' | grep -q '^~' || fail "a new file shows ~ below its one line"
send : q Enter
wait_for_exit || fail "zu did not end on :q for a new file"
[ -e "$WORK/fresh.txt" ] && fail "quitting created the new file"

# Without a file name zu asks for one, echoing what is typed.
send "clear" Enter
send "$ZU" Enter
expect_screen 'Press return to continue' "version screen without a name"
send Enter
expect_screen 'Enter file name\(s\):' "file name prompt"
send "notes.txx"
send BSpace
send "t" Enter
expect_screen '^first line' "file named at the prompt shown"
send : q Enter
wait_for_exit || fail "zu did not end on :q after the prompt"

# A fatal start (a file that is not text: a NUL byte in a line) prints its
# message on the restored terminal.
printf 'abc\000def\n' > "$WORK/binary.txt"
send "clear" Enter
send "$ZU binary.txt; echo status=\$?" Enter
expect_screen 'Press return' "version screen before the fatal load"
send Enter
expect_screen 'File is empty or non-ASCII' "fatal message printed"
expect_screen 'status=0' "exit code 0 after a fatal error"
after=$(terminal_settings)
[ "$before" = "$after" ] || fail "terminal settings differ after a fatal error"

# Ctrl-C before the editor is under way ends it, as an unhandled break did.
send "clear" Enter
send "$ZU notes.txt; echo status=\$?" Enter
expect_screen 'ZU Screen Editor' "version screen before Ctrl-C"
send C-c
wait_for_exit || fail "zu did not end on Ctrl-C at the version screen"
expect_screen 'status=0' "exit code 0 after Ctrl-C at start"
after=$(terminal_settings)
[ "$before" = "$after" ] || fail "terminal settings differ after Ctrl-C at start"

# SIGTERM and SIGHUP restore the terminal too.
for signal in TERM HUP; do
    send "clear" Enter
    send "$ZU notes.txt" Enter
    expect_screen 'ZU Screen Editor' "version screen before SIG$signal"
    signal_editor "$signal" || fail "no zu to signal"
    wait_for_exit || fail "zu did not end on SIG$signal"
    after=$(terminal_settings)
    [ "$before" = "$after" ] || fail "terminal settings differ after SIG$signal"
done

# A crash signal restores it as well.
send "clear" Enter
send "$ZU notes.txt" Enter
expect_screen 'ZU Screen Editor' "version screen before SIGSEGV"
signal_editor SEGV || fail "no zu to crash"
wait_for_exit || fail "zu did not end on SIGSEGV"
after=$(terminal_settings)
[ "$before" = "$after" ] || fail "terminal settings differ after a crash"

finish
