#!/bin/bash
# The bytes a real terminal receives when the editor scrolls: the release
# editor runs in an 80x25 tmux pane, every byte it writes is captured
# (pipe-pane), and each scrolling command is measured against the text that
# is new on the screen afterwards (the rows not shown before). After each
# command a full redraw (^L) must show the same screen; a difference is
# reported and makes the script fail.
#
#   bench/paint_bytes.sh [path/to/zu]     (default build/zu)
#
# Prints one row per command: work | zu bytes | yardstick bytes | ratio | goal.
set -euo pipefail

ZU=$(realpath "${1:-build/zu}")
[ -x "$ZU" ] || { echo "no editor binary at $ZU" >&2; exit 1; }
command -v tmux >/dev/null || { echo "paint_bytes.sh: tmux is needed" >&2; exit 1; }

WORK=$(mktemp -d /tmp/zu_paint_XXXXXX)
SOCKET="zu-paint-$$"
trap 'tmux -L "$SOCKET" kill-server >/dev/null 2>&1 || true; rm -rf "$WORK"' EXIT
BYTES="$WORK/bytes"
: >"$BYTES"
STATUS=0

# Typical text: words with punctuation, lines of 0 to 79 characters around
# a mean of 40, a fixed seed.
awk 'BEGIN {
    srand(5)
    n = split("the line editor of text buffer and read file cursor a to register with " \
              "while for if return value count word page screen macro undo put yank", w, " ")
    for (i = 0; i < 400; i++) {
        len = int(1 + rand() * 78)
        s = ""
        if (i % 7 == 0) s = "    "
        while (length(s) < len) {
            s = s w[int(rand() * n) + 1]
            r = rand()
            if (r < 0.08) s = s ","; else if (r < 0.12) s = s "."
            s = s " "
        }
        sub(/ +$/, "", s)
        print substr(s, 1, len)
    }
}' >"$WORK/text.txt"

pane() { tmux -L "$SOCKET" "$@"; }
screen() { pane capture-pane -p -t zu; }
size() { stat -c %s "$BYTES"; }

# Waits until the editor has written nothing for a while.
settle() {
    local last now quiet=0
    last=$(size)
    for _ in $(seq 1 100); do
        sleep 0.05
        now=$(size)
        if [ "$now" = "$last" ]; then
            quiet=$((quiet + 1))
            [ "$quiet" -ge 6 ] && return 0
        else
            quiet=0
            last=$now
        fi
    done
}

# The bytes of text on rows of the second screen that the first did not
# show (as many times as they were not shown), the message line left out.
new_text_bytes() {  # before after
    awk 'FNR == NR { if (FNR < 25) seen[$0]++; next }
         FNR < 25 { sub(/ +$/, ""); if (seen[$0] > 0) seen[$0]--; else total += length($0) }
         END { print total + 0 }' "$1" "$2"
}

row() {  # work zu yardstick ratio goal
    printf '| %-44s | %-9s | %-30s | %-6s | %-22s |\n' "$@"
}

pane -f /dev/null new-session -d -s zu -x 80 -y 25 -c "$WORK" \
    "env -u EXINIT HOME='$WORK' TERM=xterm-256color '$ZU' text.txt; sleep 1"
pane set-option -g status off >/dev/null
pane pipe-pane -o -t zu "cat >>'$BYTES'"
# Past the version screen to the text.
for _ in $(seq 1 100); do screen | grep -q 'ZU Screen Editor' && break; sleep 0.05; done
pane send-keys -t zu Enter
first=$(head -n 1 "$WORK/text.txt")
for _ in $(seq 1 100); do screen | grep -qF "$first" && break; sleep 0.05; done
settle

measure() {  # work keys goal-text kind(line|page|edit|at-most-N|other) [prep keys] [keys after]
    local work=$1 keys=$2 goal=$3 kind=$4 prep=${5:-} after=${6:-}
    if [ -n "$prep" ]; then pane send-keys -t zu "$prep"; settle; fi
    screen | sed 's/ *$//' >"$WORK/before"
    local start end
    start=$(size)
    pane send-keys -t zu "$keys"
    settle
    end=$(size)
    screen | sed 's/ *$//' >"$WORK/after"
    local bytes=$((end - start))
    # PAINT_BYTES_SHOW=1: the bytes themselves, readable, on stderr.
    if [ -n "${PAINT_BYTES_SHOW:-}" ]; then
        tail -c "+$((start + 1))" "$BYTES" | head -c "$bytes" | cat -v >&2
        echo >&2
    fi
    local text
    text=$(new_text_bytes "$WORK/before" "$WORK/after")
    local ratio="-"
    [ "$text" -gt 0 ] && ratio=$(awk -v a="$bytes" -v b="$text" 'BEGIN { printf "%.2f", a / b }')
    local verdict=""
    case $kind in
        line) [ "$bytes" -le $(( text * 3 / 2 + 20 )) ] || verdict=" (missed)" ;;
        page) awk -v r="$ratio" 'BEGIN { exit !(r <= 1.2) }' || verdict=" (missed)" ;;
        edit) [ "$bytes" -le $(( text * 6 / 5 + 30 )) ] || verdict=" (missed)" ;;
        at-most-*) [ "$bytes" -le "${kind#at-most-}" ] || verdict=" (missed)" ;;
    esac
    row "$work" "$bytes" "new text on screen, $text" "$ratio" "$goal$verdict"
    if [ -n "$after" ]; then pane send-keys -t zu "$after"; settle; screen | sed 's/ *$//' >"$WORK/after"; fi
    # The same screen drawn afresh.
    pane send-keys -t zu C-l
    settle
    if ! screen | sed 's/ *$//' | cmp -s - "$WORK/after"; then
        echo "paint_bytes.sh: after $work the screen differs from a full redraw:" >&2
        screen | sed 's/ *$//' | diff "$WORK/after" - >&2 || true
        STATUS=1
    fi
}

measure "one-line scroll (j on the last row), 80x25" j "at most 1.5 x + 20" line L
measure "one-line scroll (^E), 80x25" C-e "at most 1.5 x + 20" line
measure "one-line scroll back (^Y), 80x25" C-y "at most 1.5 x + 20" line
measure "one-line scroll (k on the first row), 80x25" k "at most 1.5 x + 20" line H
measure "page forward (^F), 80x25" C-f "at most 1.2" page
measure "page back (^B), 80x25" C-b "at most 1.2" page
measure "half page down (^D), 80x25" C-d "-" other
measure "half page up (^U), 80x25" C-u "-" other

# Small edits in the middle of the window: the terminal's own delete and
# insert of characters and lines where they are cheaper. (No mode
# indicator, so that only the edit is measured.)
pane send-keys -t zu ":se noshowmode" Enter C-l
settle
measure "x in the middle of a line, 80x25" x "at most 8" at-most-8 "M05l"
measure "a character typed in the middle of a line, 80x25" Z "at most 10" at-most-10 "M05li" Escape
measure "dd in the middle of the window, 80x25" dd "at most 1.2 x + 30" edit "M"
measure "o in the middle of the window, 80x25" o "at most 40" at-most-40 "M" Escape

pane send-keys -t zu ":q!" Enter
exit $STATUS
