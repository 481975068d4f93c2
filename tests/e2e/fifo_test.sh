#!/usr/bin/env bash
# The real zu and pipes: a FIFO nobody writes is refused at once, reading
# and writing alike; a pipe with a live writer (bash's <(...)) is read to
# its end; Ctrl-C stops a load that waits for a writer that writes no more.
. "$(dirname "$0")/lib.sh"

mkfifo "$WORK/fifo"
printf 'one\ntwo\n' > "$WORK/a.txt"

start_terminal
send "clear" Enter
send "$ZU fifo" Enter
expect_screen 'Press return to continue' "version screen"
send Enter
expect_screen '"fifo" is a pipe with no writer' "a FIFO with no writer refused at once"

# Writing to it with nobody reading is refused at once too.
send : w ! Space f i f o Enter
expect_screen '"fifo" is a pipe with no reader' "a FIFO with no reader refused at once"
send : q ! Enter
wait_for_exit || fail "zu did not end on :q!"

# A pipe whose writer is there is read to its end.
send "clear" Enter
send "bash -c '$ZU <(printf \"alpha\\nbeta\\n\")'" Enter
expect_screen 'Press return to continue' "version screen for the pipe"
send Enter
expect_screen '^alpha$' "first line of the pipe"
expect_screen '^beta$' "second line of the pipe"
expect_screen '"/dev/fd/[0-9]+" 2 lines, 13 characters' "the pipe's summary"
send : q Enter
wait_for_exit || fail "zu did not end after reading the pipe"

# A writer that writes a line and then holds the FIFO open keeps the load
# waiting; Ctrl-C abandons it (the line read so far is not taken for the
# whole file) and gives the editor back.
send "clear" Enter
send "$ZU a.txt" Enter
expect_screen 'Press return to continue' "version screen for a.txt"
send Enter
expect_screen '^one$' "a.txt shown"
# exec, so the kill below ends the process that holds the FIFO open.
( printf 'partial\n'; exec sleep 60 ) > "$WORK/fifo" 2>/dev/null &
writer=$!
send : e Space f i f o Enter
# Ctrl-C is a signal, not a key in line: it must come once the load waits.
zu_pid=$(pgrep -n -f "$ZU a.txt")
for _ in $(seq 1 100); do
    ls -l "/proc/$zu_pid/fd" 2>/dev/null | grep -q "$WORK/fifo" && break
    sleep 0.05
done
sleep 0.1
send C-c
sleep 0.3
screen | grep -q '^partial' && fail "the stopped load took the line read so far for the file"
send i x y z Escape
expect_screen '^xyz' "the editor answers after Ctrl-C stopped the load"
kill "$writer" 2>/dev/null
wait "$writer" 2>/dev/null
send : q ! Enter
wait_for_exit || fail "zu did not end after the stopped load"

# A reader that goes away half-way through a write makes the write fail;
# the editor lives on and can still write elsewhere.
seq 1 32000 > "$WORK/big.txt"
( exec head -c 10 ) < "$WORK/fifo" > /dev/null &
reader=$!
sleep 0.2
printf '\r:w! fifo\r:w copy.txt\r:q\r' | (cd "$WORK" && timeout 20 "$ZU" big.txt > /dev/null 2>&1)
status=$?
# A reader that never saw a writer would wait for ever.
kill "$reader" 2>/dev/null
wait "$reader" 2>/dev/null
[ "$status" -eq 0 ] || fail "a reader gone half-way ended zu: status $status"
cmp -s "$WORK/copy.txt" <(sed 's/$/\r/' "$WORK/big.txt") || fail "zu did not go on after the failed write"

# Runs zu on a.txt with the keys, a writer putting text into the FIFO as
# soon as a reader comes; the buffer then goes to got.txt.
with_fifo_writer() {  # text keys
    ( printf "$1" > "$WORK/fifo" ) 2>/dev/null &
    local writer=$!
    rm -f "$WORK/got.txt"
    printf "$2"'\r:w! got.txt\r:q!\r' | (cd "$WORK" && timeout 20 "$ZU" a.txt > /dev/null 2>&1)
    kill "$writer" 2>/dev/null
    wait "$writer" 2>/dev/null
}

# :e of a FIFO opens it once: what a writer put in it as soon as a reader
# came is all there (opened, closed and opened again it was lost).
for round in $(seq 1 10); do
    with_fifo_writer 'first\nsecond\n' '\r:e fifo'
    cmp -s "$WORK/got.txt" <(printf 'first\r\nsecond\r\n') || fail ":e fifo lost what the writer wrote (round $round)"
done

# :r takes a FIFO by its name as :e does, and says so when nobody writes.
with_fifo_writer 'piped\n' '\r:r fifo'
cmp -s "$WORK/got.txt" <(printf 'one\r\npiped\r\ntwo\r\n') || fail ":r fifo did not read the pipe below the cursor line"
send "clear" Enter
send "$ZU a.txt" Enter
expect_screen 'Press return to continue' "version screen before :r fifo"
send Enter
send : r Space f i f o Enter
expect_screen '"fifo" is a pipe with no writer' ":r of a FIFO nobody writes says so"
send : q ! Enter
wait_for_exit || fail "zu did not end after :r fifo"

finish
