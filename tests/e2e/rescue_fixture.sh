# What the rescue scripts share: a file, the edits made to it in every run,
# the bytes :w writes after them, and the checks of a rescue file. Sourced
# after lib.sh, in $WORK.

ORIGINAL=$(printf 'one\ntwo\nthree\n')
# The changes every run makes, and the text :w writes after them.
EDITS=(x o 'a new line' Escape G d d)
EDIT_KEYS=$'xoa new line\033Gdd'
EXPECTED=$'ne\r\na new line\r\ntwo\r\n'

bytes() { od -An -c "$1" | tr -s ' \n' ' '; }
text_bytes() { printf '%s' "$1" | od -An -c | tr -s ' \n' ' '; }
file_mode() { stat -c %a "$1"; }

# The rescue file holds exactly what :w would have written, private to the user.
check_rescue_file() {
    local what=$1 name=$2
    [ -f "$name" ] || { fail "$what: no rescue file $name ($(ls -A | tr '\n' ' '))"; return 1; }
    [ "$(bytes "$name")" = "$(text_bytes "$EXPECTED")" ] || fail "$what: rescue file holds $(bytes "$name")"
    [ "$(file_mode "$name")" = 600 ] || fail "$what: rescue file mode $(file_mode "$name")"
}

fresh_file() {
    rm -f h.txt h.txt.rescue* .h.txt.rescue* marker.txt
    printf '%s\n' "$ORIGINAL" > h.txt
}

# The editor started in the terminal by a command (zu on h.txt unless
# given), past the version screen, with the edits made.
edit_in_terminal() {
    local what=$1 command=${2:-"$ZU h.txt"}
    send "clear" Enter
    send "$command" Enter
    expect_screen 'Press return to continue' "$what: version screen"
    send Enter
    expect_screen '^one' "$what: file shown"
    send "${EDITS[@]}"
    expect_screen '^a new line' "$what: edits shown"
}

# zu reading its keys from a pipe, ended by a signal: it ends as the signal
# would (the shell sees 128 and its number) with the text rescued and said.
# check_rescue is the script's own: what it asks of a rescue besides the
# file's bytes.
check_piped_signal() {
    local signal=$1 status want
    fresh_file
    start_piped "$ZU"
    kill "-$signal" "$ZU_PID"
    stop_piped
    status=$?
    want=$((128 + $(kill -l "$signal")))
    [ "$status" -eq "$want" ] || fail "piped SIG$signal: status $status, wanted $want"
    check_rescue "piped SIG$signal" h.txt.rescue
    grep -qx 'zu: unsaved text rescued in "h.txt.rescue"' err.txt || fail "piped SIG$signal: report $(cat err.txt)"
}
