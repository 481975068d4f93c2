#!/usr/bin/env bash
# The screen is the terminal's real size: at start, after every resize while
# the editor waits (a repaint as ^L would paint it, with nothing typed), below
# the smallest size, while text or a ":" line is being typed, with a message
# wider than the row, and on the way out. TERM=dumb is refused unless the
# keys come from a pipe.
. "$(dirname "$0")/lib.sh"

cd "$WORK"
for i in $(seq 1 40); do echo "line $i"; done > a.txt
LONG=150   # the one long line, line 41, all w's
printf 'w%.0s' $(seq 1 $LONG) >> a.txt
echo >> a.txt
for i in $(seq 42 60); do echo "line $i"; done >> a.txt
COLUMN=90  # where the cursor stands on the long line

tmux_() { tmux -L "$SOCKET" "$@"; }
# tmux hands a pane a new size a quarter second after the one before at the
# earliest: the resize is done when the pane's terminal has it.
resize() {
    local cols=$1 rows=$2 tty
    tmux_ resize-window -x "$cols" -y "$rows"
    tty=$(tmux_ display-message -p '#{pane_tty}')
    until_true '[ "$(stty -F "$tty" size)" = "$rows $cols" ]' || fail "the pane's terminal did not take ${cols}x$rows"
}
pane_flags() { tmux_ display-message -p '#{alternate_on},#{wrap_flag},#{cursor_flag}'; }
cursor_x() { local p; p=$(cursor_position); echo "${p%,*}"; }
cursor_y() { local p; p=$(cursor_position); echo "${p#*,}"; }
# The row the cursor stands on.
cursor_row() { row $(($(cursor_y) + 1)); }
# All rows but the last.
text_rows() { screen | sed -n "1,$(($1 - 1))p"; }
# A message as a row of the given width shows it: cut at its last cell,
# trailing blanks left out as the capture leaves them out.
cut_to() { local s=${1:0:$2}; echo "${s%"${s##*[! ]}"}"; }

# A written file holds the text on standard input, whatever its line ends.
same_text() { [ -f "$1" ] && cmp -s <(tr -d '\r' < "$1") -; }

# Runs a check (a shell command line) up to five seconds, until it holds.
until_true() {
    for _ in $(seq 1 100); do
        eval "$1" && return 0
        sleep 0.05
    done
    return 1
}

# A cleared shell screen, the clear done before anything is typed after it.
CLEARS=0
fresh_screen() {
    CLEARS=$((CLEARS + 1))
    send "clear; echo screen-$CLEARS" Enter
    expect_row 1 "screen-$CLEARS" "clear"
}

# The long line shows on consecutive rows, each full but the last.
long_line_wraps() {
    local cols=$1 want="" n
    for ((n = LONG; n > 0; n -= cols)); do want+="$((n < cols ? n : cols)) "; done
    [ "$(screen | awk '/^w+$/ { if (last && NR != last + 1) printf "gap "; last = NR; printf "%d ", length($0) }')" = "$want" ]
}

# The cursor stands on the long line, on the row and cell of its column.
cursor_on_column() {
    local cols=$1 first
    first=$(screen | grep -n -m1 '^w' | cut -d: -f1)
    [ -n "$first" ] && [ "$(cursor_position)" = "$((COLUMN % cols)),$((first - 1 + COLUMN / cols))" ]
}

# Waits until the editor has taken every key sent so far: a ":" moves the
# cursor to the last row, and a backspace takes it back into the text.
settle() {
    local rows=$1
    send :
    until_true '[ "$(cursor_position)" = "1,$((rows - 1))" ]' || fail "settle: no ':' on the last row"
    send BSpace
    until_true '[ "$(cursor_y)" != "$((rows - 1))" ]' || fail "settle: the ':' line did not end"
}

# The text rows equal what ^L paints at this size.
same_as_redraw() {
    local rows=$1 what=$2 before after
    before=$(text_rows "$rows")
    send C-l
    settle "$rows"
    after=$(text_rows "$rows")
    [ "$before" = "$after" ] || {
        fail "$what: the screen differs from what ^L paints"
        diff <(echo "$before") <(echo "$after") | sed 's/^/    | /' >&2
    }
}

# Resizes with the editor waiting on the long line, with a message starting
# with kept on the message line, and checks the screen at the new size.
check_resize() {
    local cols=$1 rows=$2 kept=$3 what="resized to ${1}x$2"
    resize "$cols" "$rows"
    until_true 'long_line_wraps "$cols"' || { fail "$what: the long line does not wrap at $cols"; screen | sed 's/^/    | /' >&2; }
    until_true 'cursor_on_column "$cols"' || fail "$what: cursor at $(cursor_position), off its column"
    [[ "$(row "$rows")" == "$kept"* ]] || fail "$what: the last row is '$(row "$rows")', not the message kept"
    same_as_redraw "$rows" "$what"
    # A new message goes to the last row, cut there, and moves nothing.
    local text
    text=$(text_rows "$rows")
    send C-g
    expect_row "$rows" "$(cut_to "$SUMMARY" "$cols")" "$what: ^G"
    [ "$(text_rows "$rows")" = "$text" ] || fail "$what: ^G's message moved the text rows"
    cursor_on_column "$cols" || fail "$what: cursor at $(cursor_position) after ^G"
}

# Back at the shell with the terminal as it was before the editor started.
expect_restored() {
    local what=$1
    wait_for_exit || { fail "$what: zu did not end"; return; }
    expect_screen '^\$ *$' "$what: shell prompt"
    [ "$(pane_flags)" = "0,1,1" ] || fail "$what: alternate screen, wrap, cursor are $(pane_flags), wanted 0,1,1"
    screen | grep -q '^line ' && fail "$what: the editor's text was left on the screen"
    [ "$(terminal_settings)" = "$SETTINGS" ] || fail "$what: terminal settings differ"
}

start_terminal
resize 80 24
SETTINGS=$(terminal_settings)

# ---- 80x24 from the start ------------------------------------------------

fresh_screen
send "$ZU a.txt" Enter
expect_row 24 'Press return to continue' "version screen prompt on the last of 24 rows"
row 1 | grep -q 'ZU Screen Editor' || fail "version screen text not from the top: '$(row 1)'"
send Enter
expect_row 24 '"a.txt" 60 lines, 674 characters' "file summary on the last of 24 rows"
[ "$(row 1)" = "line 1" ] || fail "first row is '$(row 1)' after start"
[ "$(row 23)" = "line 23" ] || fail "last text row is '$(row 23)'"
send :
expect_cursor "1,23" "':' on the last row"
[ "$(row 24)" = ":" ] || fail "last row is '$(row 24)' after ':'"
send BSpace
# tmux takes no size request: the editor goes on with the 24 rows it has.
send ':se lines=43' Enter
expect_row 1 'line 1' "after :se lines=43"
same_as_redraw 24 ":se lines=43"
send ':se all' Enter
expect_screen '^lines=24 ' ":se all shows the real rows"
expect_row 24 'Press return to continue' ":se all prompt on the last row"
send Enter
expect_row 1 'line 1' "back from :se all"

# ---- Resizes while the editor waits --------------------------------------

send 41G 0 "${COLUMN}l" C-g
expect_screen '^"a.txt" line 41 of 60 ' "^G on the long line"
SUMMARY=$(row 24)
KEPT='"a.txt" line 41 of 60'
for size in 100x30 132x43 40x10 40x6; do
    check_resize "${size%x*}" "${size#*x}" "$KEPT"
done

# Below the smallest size: the notice alone, cut to the width; keys work on.
resize 30 4
expect_row 1 'Terminal too small: zu needs 4' "notice at 30x4"
[ -z "$(screen | sed -n '2,$p' | tr -d ' \n')" ] || fail "more than the notice at 30x4"
send ':w small.txt' Enter
until_true 'same_text small.txt < a.txt' || fail "no :w of a.txt's text while the terminal is too small"
[ "$(row 1)" = 'Terminal too small: zu needs 4' ] || fail "the write painted over the notice: '$(row 1)'"
check_resize 80 24 '"small.txt" [New file]'

# ---- Resizes while text or a ":" line is typed ---------------------------

send G o 'typed befo'
until_true '[ "$(cursor_row)" = "typed befo" ]' || fail "typed text not shown"
resize 50 12
input_shown() {
    [ "$(cursor_row)" = "typed befo" ] && [ "$(cursor_x)" = 10 ] &&
        [[ "$(row 12)" =~ ^\ +Input\ Mode$ ]] && [ "$(row 12 | wc -L)" -ge 48 ]
}
until_true input_shown ||
    fail "input mode at 50x12: the line typed so far, the cursor after it and 'Input Mode' on the last row"
send 're resize' Escape
until_true '[ "$(cursor_row)" = "typed before resize" ]' || fail "typed line not shown after Escape"
same_as_redraw 12 "input mode at 50x12, after typing across a resize"
send ':w out1.txt' Enter
until_true "same_text out1.txt < <(cat a.txt; echo 'typed before resize')" ||
    fail "out1.txt does not hold a.txt and the line typed across the resize"

# A ":" line that the resize leaves wider than the row shows its end.
NAME=out2-with-a-name-too-long-for-the-row
send ":w $NAME"
expect_row 12 ":w $NAME" "':' line at 50 columns"
resize 40 10
end_shown() {
    local text=$1 shown
    shown=$(row 10)
    [ "${#shown}" -ge 39 ] && [[ "$text" == *"$shown" ]] && [ "$(cursor_position)" = "$((${#shown} < 40 ? ${#shown} : 39)),9" ]
}
until_true 'end_shown ":w $NAME"' || fail "':' line at 40 columns: last row '$(row 10)', cursor $(cursor_position)"
text_rows 10 | grep -qx 'typed before resize' || fail "':' line at 40 columns: the text rows lost the cursor line"
text=$(text_rows 10)
send .txt
until_true 'end_shown ":w $NAME.txt"' || fail "':' line typed on at 40 columns: last row '$(row 10)', cursor $(cursor_position)"
[ "$(text_rows 10)" = "$text" ] || fail "the ':' line wider than the row moved the text rows"
send Enter
until_true 'cmp -s out1.txt "$NAME.txt"' || fail "$NAME.txt does not hold what out1.txt holds"
expect_screen "^\"$NAME" "write message at 40 columns"
[ "$(text_rows 10)" = "$text" ] || fail "the write message moved the text rows"
same_as_redraw 10 "after a ':' line typed across a resize"
send ':q!' Enter
expect_restored ":q! at 40x10"

# ---- A message wider than the row at start --------------------------------

DIR=a-rather-long-directory-name/another-level-of-nesting
FILE=$DIR/todo-list-for-the-week.txt
mkdir -p "$DIR"
for i in $(seq 1 50); do echo "todo item $i"; done > "$FILE"
for cols in 80 40; do
    what="long name at $cols columns"
    resize "$cols" 24
    fresh_screen
    send "$ZU $FILE" Enter
    expect_row 24 'Press return to continue' "$what: version screen"
    send Enter
    expect_row 24 "$(cut_to "\"$FILE\" 50 lines" "$cols")" "$what: summary cut at the last cell"
    [ "$(row 1)" = "todo item 1" ] || fail "$what: first row is '$(row 1)', the message scrolled the screen"
    [ "$(cursor_position)" = "0,0" ] || fail "$what: cursor at $(cursor_position)"
    send "$(printf 'j%.0s' $(seq 1 30))"
    until_true '[ "$(cursor_row)" = "todo item 31" ]' || fail "$what: 30j lands on '$(cursor_row)'"
    same_as_redraw 24 "$what: 30j"
    send "$(printf 'k%.0s' $(seq 1 30))"
    until_true '[ "$(cursor_row)" = "todo item 1" ]' || fail "$what: 30k lands on '$(cursor_row)'"
    [ "$(row 1)" = "todo item 1" ] || fail "$what: first row is '$(row 1)' after 30k"
    same_as_redraw 24 "$what: 30k"
    send ':q' Enter
    expect_restored "$what: :q"
done

# ---- The way out at another size ------------------------------------------

resize 80 24
fresh_screen
send "$ZU a.txt" Enter
expect_row 24 'Press return to continue' "version screen before a resize"
resize 100 30
expect_row 30 'Press return to continue' "version screen prompt after a resize"
row 1 | grep -q 'ZU Screen Editor' || fail "version screen text not from the top after a resize"
send Enter
expect_row 30 '"a.txt" 60 lines, 674 characters' "summary on the last of 30 rows"
[ "$(row 29)" = "line 29" ] || fail "last text row at 100x30 is '$(row 29)'"
send ':q' Enter
expect_restored ":q at 100x30 after a start at 80x24"
screen | grep -q "zu a.txt" || fail "the shell's own screen was not restored"

# ---- TERM=dumb ------------------------------------------------------------

resize 80 24
fresh_screen
tmux_ pipe-pane -o "cat > '$WORK/dumb.log'"
send "TERM=dumb $ZU a.txt 2> dumb.err; echo status=\$?" Enter
expect_screen '^status=1$' "TERM=dumb: exit status"
until_true 'grep -q status=1 dumb.log' || fail "TERM=dumb: the pane's output was not logged"
tmux_ pipe-pane
[ "$(cat dumb.err)" = 'zu: the terminal "dumb" cannot show a full screen' ] ||
    fail "TERM=dumb: standard error holds '$(cat dumb.err)'"
grep -q $'\033' dumb.log && fail "TERM=dumb: escape sequences went to the terminal: $(grep -a $'\033' dumb.log | cat -v)"
[ "$(pane_flags)" = "0,1,1" ] || fail "TERM=dumb: alternate screen, wrap, cursor are $(pane_flags)"
[ "$(terminal_settings)" = "$SETTINGS" ] || fail "TERM=dumb: terminal settings changed"

fresh_screen
send "printf '\\r:w piped.txt\\r:q\\r' | TERM=dumb $ZU a.txt; echo status=\$?" Enter
expect_screen '^status=0$' "TERM=dumb with piped keys: exit status"
same_text piped.txt < a.txt || fail "TERM=dumb with piped keys: :w did not write a.txt's text"
[ "$(pane_flags)" = "0,1,1" ] || fail "TERM=dumb with piped keys: alternate screen, wrap, cursor are $(pane_flags)"
[ "$(terminal_settings)" = "$SETTINGS" ] || fail "TERM=dumb with piped keys: terminal settings changed"

finish
