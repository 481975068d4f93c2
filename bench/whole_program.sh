#!/bin/bash
# Whole-program figures: the release editor against the streaming tools that
# do only the same work, each timed the same way (keys from a pipe, output
# to /dev/null, the median of many rounds), printed as one table.
#
#   bench/whole_program.sh [path/to/zu]     (default build/zu)
#   REPS=41 bench/whole_program.sh ...
#
# Each row is one function (row_...); a new row is a new function called at
# the end. bench/paint_bytes.sh, when present, adds its own rows.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
ZU=$(realpath "${1:-build/zu}")
REPS=${REPS:-31}
WORK=$(mktemp -d /tmp/zu_whole_XXXXXX)
trap 'rm -rf "$WORK"' EXIT

[ -x "$ZU" ] || { echo "no editor binary at $ZU" >&2; exit 1; }

TIMER="$WORK/run_timed"
cc -O2 -o "$TIMER" "$HERE/run_timed.c"

# Typical text: words with punctuation, every few lines an indent, lines of
# 0 to 120 characters around the given mean length, a fixed seed.
typical_text() {  # lines mean-length seed
    awk -v lines="$1" -v mean="$2" -v seed="$3" 'BEGIN {
        srand(seed)
        n = split("the line editor of text buffer and read file cursor a to register with " \
                  "while for if return value count word page screen macro undo put yank", w, " ")
        lo = 2 * mean - 120; if (lo < 0) lo = 0; hi = 2 * mean - lo
        for (i = 0; i < lines; i++) {
            len = int(lo + rand() * (hi - lo + 1)); if (len > 120) len = 120
            s = ""
            if (i % 3 == 0) s = "\t"; else if (i % 7 == 0) s = "    "
            while (length(s) < len) {
                s = s w[int(rand() * n) + 1]
                r = rand()
                if (r < 0.08) s = s ","; else if (r < 0.12) s = s "."; else if (r < 0.13) s = s ";"
                s = s " "
            }
            print substr(s, 1, len)
        }
    }'
}

typical_text 32000 74 7 >"$WORK/big.txt"     # about 2.4 MB
typical_text 32000 40 11 >"$WORK/mid.txt"    # about 1.3 MB
typical_text 1000 40 11 >"$WORK/small.txt"   # the same text, 1000 lines
: >"$WORK/empty.txt"

# timed REPS KEYS PREP -- cmd... : prints "median_ms max_rss_kb"; with
# "-vs- KEYS PREP -- cmd..." after it the two alternate round by round and
# the yardstick's two figures follow (the ratio is then not thrown off by a
# machine that is busier while one side runs).
timed() { "$TIMER" "$@"; }
ms() { echo "$1" | cut -d' ' -f1; }
kb() { echo "$1" | cut -d' ' -f2; }
ms2() { echo "$1" | cut -d' ' -f3; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
size_of() { stat -c %s "$1"; }

row() {  # work zu yardstick ratio goal
    printf '| %-44s | %-9s | %-30s | %-6s | %-22s |\n' "$@"
}

row_open() {
    local f="$WORK/big.txt"
    local t
    t=$(timed "$REPS" $'\r:q\r' "" -- "$ZU" "$f" -vs- "" "" -- wc -l "$f")
    row "open a $(size_of "$f")-byte, 32000-line file and quit" "$(ms "$t") ms" \
        "wc -l on it, $(ms2 "$t") ms" "$(ratio "$(ms "$t")" "$(ms2 "$t")")" "at most 3"
}

row_substitute() {
    local f="$WORK/mid.txt" t="$WORK/work.txt"
    local z
    z=$(timed "$REPS" $'\r:%s/a/b/g\r:wq\r' "cp '$f' '$t'" -- "$ZU" "$t" \
        -vs- "" "" -- cp "$f" "$t" :: sed -i s/a/b/g "$t")
    # Both must have made the same text (the editor writes CR LF line ends).
    cp "$f" "$t" && printf '\r:%%s/a/b/g\r:wq\r' | "$ZU" "$t" >/dev/null 2>&1
    sed s/a/b/g "$f" | cmp -s - <(tr -d '\r' <"$t") || echo "warning: the editor's result differs from sed's" >&2
    row ":%s/a/b/g then :wq on $(size_of "$f") bytes" "$(ms "$z") ms" \
        "cp + sed s/a/b/g, $(ms2 "$z") ms" "$(ratio "$(ms "$z")" "$(ms2 "$z")")" "at most 1.0"
}

row_memory() {
    local f="$WORK/big.txt"
    local z e size
    # A run's peak moves by a hundred kilobytes or so with where the system
    # happens to place its mappings; the highest of many runs on each side
    # is what a user meets, and steady enough to compare.
    z=$(timed 21 $'\r:q\r' "" -- "$ZU" "$f")
    e=$(timed 21 $'\r:q\r' "" -- "$ZU" "$WORK/empty.txt")
    size=$(size_of "$f")
    local peak=$(( $(kb "$z") * 1024 )) base=$(( $(kb "$e") * 1024 ))
    row "peak memory, $size-byte file open" \
        "$(awk -v p="$peak" 'BEGIN { printf "%.1f MB", p / 1e6 }')" \
        "$(awk -v b="$base" 'BEGIN { printf "file size; %.1f MB empty", b / 1e6 }')" \
        "$(awk -v p="$peak" -v b="$base" -v s="$size" 'BEGIN { printf "%.2f", (p - b) / s }')" \
        "at most 1.5 (x file + empty)"
}

# A small edit repeated: what one costs on a 32000-line buffer against the
# same on 1000 lines (each the time of many edits less the time of none, on
# the same text), side by side in one run.
EDITS=2000
per_edit_us() {  # file keys
    local t
    t=$(timed 9 $'\r'"$2"$':q!\r' "" -- "$ZU" "$1" -vs- $'\r:q!\r' "" -- "$ZU" "$1")
    awk -v a="$(ms "$t")" -v b="$(ms2 "$t")" -v n="$EDITS" 'BEGIN { v = (a - b) * 1000 / n; printf "%.1f", v < 0.1 ? 0.1 : v }'
}
row_edit_scaling() {  # label keys
    local keys="" i
    for ((i = 0; i < EDITS; ++i)); do keys+="$2"; done
    local big small
    big=$(per_edit_us "$WORK/mid.txt" "$keys")
    small=$(per_edit_us "$WORK/small.txt" "$keys")
    row "$1 at 32000 lines, per edit" "$big us" "at 1000 lines, $small us" "$(ratio "$big" "$small")" "at most 1.5"
}

echo "Whole program: $ZU, median of $REPS rounds"
row work zu yardstick ratio goal
row "---" "---" "---" "---" "---"
row_open
row_substitute
row_memory
row_edit_scaling "ddP" "ddP"
row_edit_scaling "yyp dd" "yypdd"
row_edit_scaling "J u" "Ju"
row_edit_scaling "o Esc x" $'o\x1bx'
if [ -x "$HERE/paint_bytes.sh" ]; then "$HERE/paint_bytes.sh" "$ZU"; fi
