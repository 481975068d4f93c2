#!/usr/bin/env bash
# Writes that the world cuts short: a file-size limit (ulimit -f) makes :w
# fail with a message, the old text kept and the editor still running; a
# terminate or a hangup while a file is written in place, or while lines
# are appended to one, leaves it as it was or whole, never in between.
. "$(dirname "$0")/lib.sh"

cd "$WORK"
export HOME="$WORK"
mkdir tmp
export TMPDIR="$WORK/tmp"

# ---- the file-size limit --------------------------------------------------

seq -f 'line %g of a text far larger than the limit allows' 1 6000 > big.txt
# The limit in the shell's own blocks (512 or 1024 bytes): 32 of them hold
# the old text many times over, and never the new.
start_terminal
for how in beside "in place"; do
    printf 'small old text\n' > a.txt
    rm -f a-link.txt
    # A second link keeps the file's inode: it is written in place.
    [ "$how" = "in place" ] && ln a.txt a-link.txt
    inode=$(stat -c %i a.txt)
    send "sh -c 'ulimit -f 32 && exec \"$ZU\" a.txt'" Enter
    expect_screen 'Press return' "$how: the editor starts"
    send Enter
    expect_screen 'small old text' "$how: the file is shown"
    send ':r big.txt' Enter
    expect_screen 'line 20 of' "$how: the large text is read in"
    send ':w' Enter
    expect_screen 'Write not completed -- File too large' "$how: the write fails with its reason"
    [ -n "$(editor_pid)" ] || fail "$how: the editor ended at the file-size limit"
    [ "$(cat a.txt)" = "small old text" ] || fail "$how: the old text is not kept: $(head -c 60 a.txt)"
    [ "$(stat -c %i a.txt)" = "$inode" ] || fail "$how: the file was replaced"
    left=$(compgen -G '.a.txt.zu*'; compgen -G 'tmp/*')
    [ -z "$left" ] || fail "$how: left behind: $left"
    # Still editing: a write that fits goes through.
    send ':1,5w! short.txt' Enter
    expect_screen '"short.txt" .*5 lines' "$how: a write within the limit"
    send ':q!' Enter
    wait_for_exit || fail "$how: the editor did not leave"
    rm -f short.txt
done

# ---- ended during a write in place or an append -----------------------------

seq -f 'line %g of a file long enough to take a while to write, its lines long enough to make it some megabytes in all' 1 30000 > old.txt
RUNS=${ZU_WRITE_LIMITS_RUNS:-12}

# Starts zu on big.txt with its keys from a FIFO; sets pid.
start_editor() {
    rm -f keys.fifo
    mkfifo keys.fifo
    "$ZU" big.txt < keys.fifo > /dev/null 2> err.txt &
    pid=$!
    exec 3> keys.fifo
}

# Ends the editor with the signal, once check (a command) says the file is
# being written, if that is seen in time.
strike() {
    local signal=$1 check=$2
    for _ in $(seq 1 3000); do
        $check && break
        kill -0 "$pid" 2>/dev/null || break
    done
    kill "-$signal" "$pid" 2>/dev/null
    exec 3>&-
    wait "$pid" 2>/dev/null
}

signal_for() {
    if [ $(($1 % 2)) -eq 0 ] && [ -z "$(trap -p HUP)" ]; then echo HUP; else echo TERM; fi
}

# The new text of big.txt: the old one with CR LF line ends.
sed 's/$/\r/' old.txt > new.txt

# The first bytes of big.txt are no longer the old ones.
rewriting() { ! cmp -s -n 4096 big.txt old.txt; }

cut_short=0
for run in $(seq 1 "$RUNS"); do
    signal=$(signal_for "$run")
    cp old.txt big.txt
    rm -f big-link.txt
    ln big.txt big-link.txt
    start_editor
    printf '\r:w\r' >&3
    strike "$signal" rewriting
    if cmp -s big.txt old.txt; then
        cut_short=$((cut_short + 1))
    elif ! cmp -s big.txt new.txt; then
        fail "in place, run $run (SIG$signal): big.txt is neither old nor new ($(wc -c < big.txt) bytes)"
    fi
    left=$(compgen -G 'tmp/*'; compgen -G '.big.txt.zu*')
    [ -z "$left" ] || { fail "in place, run $run (SIG$signal): left behind: $left"; rm -f tmp/* .big.txt.zu*; }
    [ -s err.txt ] && fail "in place, run $run (SIG$signal): $(cat err.txt)"
done
echo "the write in place was undone in $cut_short of $RUNS runs"

# Lines appended to log.txt from its old length on.
printf 'old line\n' > log.txt.old
{ cat log.txt.old; cat new.txt; } > log.txt.new
appending() { [ "$(stat -c %s log.txt)" -gt 9 ]; }

cut_short=0
for run in $(seq 1 "$RUNS"); do
    signal=$(signal_for "$run")
    cp old.txt big.txt
    cp log.txt.old log.txt
    start_editor
    printf '\r:w>> log.txt\r' >&3
    strike "$signal" appending
    if cmp -s log.txt log.txt.old; then
        cut_short=$((cut_short + 1))
    elif ! cmp -s log.txt log.txt.new; then
        fail "append, run $run (SIG$signal): log.txt is a partial append ($(wc -c < log.txt) bytes)"
    fi
done
echo "the append was cut back in $cut_short of $RUNS runs"

finish
