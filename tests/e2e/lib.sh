# Helpers for driving the real binaries in a real terminal through tmux.
# Each test runs on a private tmux server, in a scratch directory.
set -u

ZU=$(readlink -f "$1")
EOLFIX=$(readlink -f "$2")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zu-e2e.XXXXXX")
# The scripts check the written form the editor was designed with: CR LF on
# every line of every file. A script about the line ends a file keeps of
# its own unsets this.
export ZUEOL=crlf
# Every byte shown as its PC glyph, whatever the locale the tests run in; a
# script about the character view unsets this.
export ZUCHARSET=cp437
SOCKET="zu-e2e-$$"
FAILURES=0

cleanup() {
    tmux -L "$SOCKET" kill-server >/dev/null 2>&1
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}

# A shell in an 80x25 pane, in the scratch directory, with no setup of the
# user's own. Its home is the scratch directory too, so that text an editor
# rescues when the test's terminal goes away never lands in the real one.
start_terminal() {
    tmux -L "$SOCKET" kill-server >/dev/null 2>&1
    tmux -L "$SOCKET" -f /dev/null new-session -d -x 80 -y 25 -c "$WORK" \
        "env -u EXINIT HOME='$WORK' PS1='$ ' TERM=xterm-256color sh"
    tmux -L "$SOCKET" set-option -g status off >/dev/null
    wait_for '\$' || fail "no shell prompt"
}

send() { tmux -L "$SOCKET" send-keys "$@"; }

screen() { tmux -L "$SOCKET" capture-pane -p; }

# Waits up to five seconds for the pane to show text matching a regex.
wait_for() {
    local pattern=$1
    for _ in $(seq 1 100); do
        if screen | grep -qE -- "$pattern"; then return 0; fi
        sleep 0.05
    done
    return 1
}

# The zu started from the pane's shell, if one runs.
editor_pid() {
    local shell_pid
    shell_pid=$(tmux -L "$SOCKET" display-message -p '#{pane_pid}')
    pgrep -P "$shell_pid" -f "^$ZU" | head -n 1
}

# Sends a signal to the pane's zu.
signal_editor() {
    local pid
    pid=$(editor_pid)
    [ -n "$pid" ] && kill "-$1" "$pid"
}

# Waits until the pane's zu has ended.
wait_for_exit() {
    for _ in $(seq 1 200); do
        if [ -z "$(editor_pid)" ]; then return 0; fi
        sleep 0.05
    done
    return 1
}

# The cursor of the pane as "column,row".
cursor_position() { tmux -L "$SOCKET" display-message -p '#{cursor_x},#{cursor_y}'; }

# Waits up to five seconds for the pane's cursor to stand at "column,row".
expect_cursor() {
    local want=$1 what=$2 got
    for _ in $(seq 1 100); do
        got=$(cursor_position)
        [ "$got" = "$want" ] && return 0
        sleep 0.05
    done
    fail "$what: cursor at $got, wanted $want"
}

expect_screen() {
    local pattern=$1 what=$2
    wait_for "$pattern" || { fail "$what: screen lacks /$pattern/"; screen | sed 's/^/    | /' >&2; }
}

# Row n (1-based) of the pane as it shows now.
row() { screen | sed -n "$1p"; }

# Waits until row n reads exactly want.
expect_row() {
    local n=$1 want=$2 what=$3
    for _ in $(seq 1 100); do
        [ "$(row "$n")" = "$want" ] && return 0
        sleep 0.05
    done
    fail "$what: row $n is '$(row "$n")', wanted '$want'"
}

# The terminal settings as the shell in the pane sees them.
terminal_settings() {
    local file="$WORK/stty.$RANDOM"
    send "stty -g > $file" Enter
    for _ in $(seq 1 100); do
        [ -s "$file" ] && break
        sleep 0.05
    done
    cat "$file"
    rm -f "$file"
}

# zu (or the command given, with zu among its words) reading keys from a
# FIFO kept open, so it waits as at a keyboard, on h.txt in the working
# directory, after EDIT_KEYS; a range write leaves the buffer modified and
# shows the keys were read. stop_piped ends the keys and waits for it.
start_piped() {
    rm -f keys.fifo
    mkfifo keys.fifo
    "$@" h.txt < keys.fifo > out.txt 2> err.txt &
    ZU_PID=$!
    exec 3> keys.fifo
    printf '\r%s:1w marker.txt\r' "$EDIT_KEYS" >&3
    for _ in $(seq 1 100); do [ -e marker.txt ] && break; sleep 0.05; done
    [ -e marker.txt ] || fail "$*: the keys were not read"
}

stop_piped() {
    exec 3>&-
    wait "$ZU_PID"
}

finish() {
    if [ "$FAILURES" -ne 0 ]; then
        echo "$FAILURES check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}
