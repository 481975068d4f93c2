#!/usr/bin/env bash
# UTF-8 text in a terminal of a UTF-8 locale: a valid UTF-8 file is shown
# and edited by characters (its rows, where the cursor stands after $, 3l
# and f, what x takes, the bytes written); a file that is not UTF-8 and
# the C locale keep every byte as its PC glyph.
. "$(dirname "$0")/lib.sh"
unset ZUCHARSET ZUEOL
export LANG=C.UTF-8 LC_ALL=C.UTF-8

printf 'Caf\xc3\xa9 na\xc3\xafve r\xc3\xa9sum\xc3\xa9\n\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88\n\xf0\x9f\x98\x80 and e\xcc\x81!\n' > "$WORK/u.txt"
printf 'caf\x82 \xe6\x97\n' > "$WORK/dos.txt"

# The editor on a file in the pane, past the version screen.
open_in_pane() {
    send "clear" Enter
    send "$1" Enter
    expect_screen 'Press return to continue' "$2: version screen"
    send Enter
}

start_terminal
open_in_pane "$ZU u.txt" "UTF-8 file"
expect_row 1 "Café naïve résumé" "accented letters shown as themselves"
expect_row 2 "日本語のテキスト" "wide characters shown in two cells each"
expect_row 3 $'\xf0\x9f\x98\x80 and e\xcc\x81!' "an emoji, and a letter with its mark"
expect_cursor "0,0" "start"
send '$'
expect_cursor "16,0" "\$ on the last character of a line of 17"
send 'j'
expect_cursor "14,1" "j keeps to the last character's first cell"
send '0' '3' 'l'
expect_cursor "6,1" "3l moves three wide characters"
send 'k' '0' 'f' 'é'
expect_cursor "3,0" "fé finds the accented letter"
send '\;'
expect_cursor "12,0" "; finds the next one"
send 'x'
expect_row 1 "Café naïve rsumé" "x takes the whole letter"
send '0' 'x'
send 'j' 'j' '0' 'x'
expect_row 3 $' and e\xcc\x81!' "x takes the whole emoji"
send ':f' Enter
expect_screen '\[UTF-8\]' ":f says the view"
send ':wq' Enter
wait_for_exit || fail "the editor did not leave"
printf 'af\xc3\xa9 na\xc3\xafve rsum\xc3\xa9\n\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88\n and e\xcc\x81!\n' > "$WORK/wanted.txt"
cmp -s "$WORK/u.txt" "$WORK/wanted.txt" || fail "the bytes written: $(od -c "$WORK/u.txt" | head -5)"

# A file that is not UTF-8 keeps the byte view: 0x82 is the PC's é, and
# the cut character's two bytes are two glyphs.
open_in_pane "$ZU dos.txt" "file of PC bytes"
expect_row 1 "café µù" "bytes shown as PC glyphs"
send '$'
expect_cursor "6,0" "the cursor steps by bytes"
send ':f' Enter
expect_screen '\[CP437\]' ":f says the view"
send ':q' Enter
wait_for_exit || fail "the editor did not leave"

# The C locale: every file by bytes, as the editor was designed.
printf 'Caf\xc3\xa9\n' > "$WORK/c.txt"
open_in_pane "LC_ALL=C $ZU c.txt" "the C locale"
expect_row 1 "Caf├⌐" "the C locale shows the bytes"
send ':q' Enter
wait_for_exit || fail "the editor did not leave"

# A ZUCHARSET that means nothing is said on standard error, and the locale
# decides.
(cd "$WORK" && printf '\r:q\r' | ZUCHARSET=latin1 timeout 10 "$ZU" c.txt > /dev/null 2> err.txt)
grep -q 'ZUCHARSET=latin1 means nothing' "$WORK/err.txt" || fail "no warning for ZUCHARSET=latin1: $(cat "$WORK/err.txt")"

exit $((FAILURES > 0))
