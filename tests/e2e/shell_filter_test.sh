#!/usr/bin/env bash
# Filters and shell escapes in a real terminal: lines through sort, a
# paragraph through a command, an output of nothing taken back with u, a
# command that does not exist, :! and :sh with their prompt on the
# terminal's own screen, and Ctrl-C during a slow filter, after which the
# text, the temporary directory and the terminal are as they were.
. "$(dirname "$0")/lib.sh"

mkdir "$WORK/tmp"
printf 'pear\napple\nfig\n\nzeta\nalpha\nmid\n' > "$WORK/fruit.txt"


expect_rows() {
    local want=$1 what=$2 got
    for _ in $(seq 1 100); do
        got=$(screen | sed -n "1,$(printf '%s\n' "$want" | wc -l)p")
        [ "$got" = "$want" ] && return 0
        sleep 0.05
    done
    fail "$what: rows are"$'\n'"$got"$'\n'"wanted"$'\n'"$want"
}

no_temporary_files() {
    local left
    left=$(ls -A "$WORK/tmp"; ls "$WORK" | grep pzutemp)
    [ -z "$left" ] || fail "$1: temporary files left: $left"
}

start_terminal
before=$(terminal_settings)
send "clear" Enter
send "TMPDIR='$WORK/tmp' $ZU fruit.txt" Enter
expect_screen 'Press return to continue' "version screen"
send Enter
expect_row 1 "pear" "file shown"

# !! on one line: the bottom-line prompt, the line through sort.
send 2 G ! !
expect_row 25 "!" "filter prompt"
send -l "sort"
send Enter
expect_rows $'pear\napple\nfig' "!!sort keeps a one-line range"
send ! !
send -l "tr a-z A-Z"
send Enter
expect_row 2 "APPLE" "!! through tr"
send u
expect_row 2 "apple" "u after !!"
no_temporary_files "!!"

# !G from the first line: the whole buffer, one empty line more at its end.
send 1 G ! G
send -l "sort"
send Enter
expect_rows $'\nalpha\napple\nfig\nmid\npear\nzeta\n\n~' "!G sort"
send u
expect_rows $'pear\napple\nfig\n\nzeta\nalpha\nmid\n\n~' "u after !G"

# !} from the first line of a paragraph: through the blank line after it.
send 1 G ! "}"
send -l "sort -r"
send Enter
expect_rows $'pear\nfig\napple\n\nzeta' "!} sort -r"
send u
expect_rows $'pear\napple\nfig\n\nzeta' "u after !}"

# A command that writes nothing takes the range away; u brings it back.
send 5 G ! j
send -l "true"
send Enter
expect_rows $'pear\napple\nfig\n\nmid' "!j true removed two lines"
send u
expect_rows $'pear\napple\nfig\n\nzeta\nalpha\nmid' "u after an empty output"

# A command that does not exist changes nothing.
send 1 G ! !
send -l "no-such-command-zu"
send Enter
expect_row 1 "pear" "a filter through a missing command"
no_temporary_files "missing command"

# :! runs the command with the terminal's own screen, then prompts there.
send :
send -l "!echo hi > out.txt"
send Enter
expect_screen 'Enter Command or Hit Return to Continue' ":! prompt"
[ "$(cat "$WORK/out.txt" 2>/dev/null)" = "hi" ] || fail ":!echo did not write out.txt"
send Enter
expect_row 1 "pear" "window back after :!"

# :sh prompts at once; a typed command runs; an empty line returns.
send : s h Enter
expect_screen 'Enter Command or Hit Return to Continue' ":sh prompt"
send -l "echo inside > sh.txt"
send Enter
for _ in $(seq 1 100); do [ -s "$WORK/sh.txt" ] && break; sleep 0.05; done
[ "$(cat "$WORK/sh.txt" 2>/dev/null)" = "inside" ] || fail ":sh did not run the typed command"
send Enter
expect_row 1 "pear" "window back after :sh"

# A command the shell cannot find: the failure message with its number.
send :
send -l "!no-such-command-zu"
send Enter
expect_screen "can't find COMMAND.COM \\(127\\)" "failure message"
send Enter
expect_row 1 "pear" "window back after the failure"

# Ctrl-C during a slow filter ends the command, not the editor: the text
# stays, nothing is left in the temporary directory, and the editor
# answers with its own screen.
send 1 G ! G
send -l "sleep 5; sort"
send Enter
sleep 0.5
# While the command runs the terminal shows its own screen, not the
# editor's.
screen | grep -qx 'apple' && fail "the editor's screen shown while the command runs"
started=$(date +%s)
send C-c
expect_rows $'pear\napple\nfig\n\nzeta\nalpha\nmid' "text after Ctrl-C"
[ $(( $(date +%s) - started )) -lt 3 ] || fail "Ctrl-C did not end the slow filter"
no_temporary_files "Ctrl-C"
send x
expect_row 1 "ear" "editor answers after Ctrl-C"
expect_cursor "0,0" "cursor back on the text"

send : q ! Enter
wait_for_exit || fail "zu did not end on :q!"
[ "$(terminal_settings)" = "$before" ] || fail "terminal settings not restored"
finish
