#!/usr/bin/env bash
# Keys from a standard input that is not a terminal: a script of keys runs,
# and the end of the input ends the program cleanly.
. "$(dirname "$0")/lib.sh"

cd "$WORK"
printf 'one\ntwo\n' > a.txt

printf '\r:q\r' | "$ZU" a.txt > out.txt 2>&1
status=$?
[ "$status" -eq 0 ] || fail ":q from a script: status $status"

timeout 10 "$ZU" a.txt < /dev/null > out.txt 2>&1
status=$?
[ "$status" -eq 0 ] || fail "end of input: status $status"

printf '\r' | timeout 10 "$ZU" a.txt > out.txt 2>&1
status=$?
[ "$status" -eq 0 ] || fail "end of input after the version screen: status $status"

# A file that is not text (a NUL byte in a line) cannot be loaded.
printf 'abc\000def\n' > binary.txt
printf '\r' | timeout 10 "$ZU" binary.txt > out.txt 2>&1
status=$?
[ "$status" -eq 0 ] || fail "fatal load: status $status"
grep -q 'File is empty or non-ASCII' out.txt || fail "fatal load message missing: $(cat out.txt)"

# Random keys never write the file: the commands that could (ZZ, a line
# command such as :w) are left out of the stream, and so is q.
head -c 20000 /dev/urandom | tr -d 'qZ:' | timeout 20 "$ZU" a.txt > out.txt 2>&1
status=$?
[ "$status" -eq 0 ] || fail "random keys: status $status"
[ "$(cat a.txt)" = "$(printf 'one\ntwo')" ] || fail "random keys changed the file"

finish
