#!/usr/bin/env bash
# A terminate or a hangup while :w writes a long file leaves no hidden
# partial file beside it, and the file is whole: the old text or the new.
. "$(dirname "$0")/lib.sh"

cd "$WORK"
# Nothing rescued may land in the real home directory.
export HOME="$WORK"
seq -f 'line %g of a file long enough to take a while to write' 1 32000 > big.txt
cp big.txt old.txt
RUNS=${ZU_WRITE_SIGNAL_RUNS:-30}
cut_short=0

for run in $(seq 1 "$RUNS"); do
    signal=TERM
    [ $((run % 2)) -eq 0 ] && [ -z "$(trap -p HUP)" ] && signal=HUP
    rm -f keys.fifo
    mkfifo keys.fifo
    "$ZU" big.txt < keys.fifo > /dev/null 2> err.txt &
    pid=$!
    exec 3> keys.fifo
    printf '\r:w\r' >&3
    # Strike while the new text is being made, if it can be seen in time.
    seen=
    for _ in $(seq 1 4000); do
        if compgen -G '.big.txt.zu*' > /dev/null; then seen=1; break; fi
        kill -0 "$pid" 2>/dev/null || break
    done
    # A little later, as a signal from outside comes at no chosen moment.
    [ -n "$seen" ] && sleep "0.00$((RANDOM % 4))"
    kill "-$signal" "$pid" 2>/dev/null
    exec 3>&-
    wait "$pid" 2>/dev/null
    left=$(compgen -G '.big.txt.zu*')
    [ -z "$left" ] || { fail "run $run (SIG$signal): partial file left: $left"; rm -f .big.txt.zu*; }
    if cmp -s big.txt old.txt; then
        [ -n "$seen" ] && cut_short=$((cut_short + 1))
    else
        [ "$(tr -d '\r' < big.txt | cmp -s - old.txt && echo whole)" = whole ] &&
            [ "$(grep -c $'\r$' big.txt)" -eq 32000 ] || fail "run $run (SIG$signal): big.txt is neither old nor new"
    fi
    cp old.txt big.txt
done
echo "the write was cut short in $cut_short of $RUNS runs"

finish
