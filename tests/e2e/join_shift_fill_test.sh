#!/usr/bin/env bash
# Join, shift, case toggle and fill in a real terminal: 3J, >> and <<, ~
# and :fill, each followed by u, with the screen checked after each; then
# a shift that is kept, :wq, and the file compared byte for byte.
. "$(dirname "$0")/lib.sh"

printf 'alpha\n  beta\ngamma delta\none.\ntwo\nthree\nend\n' > "$WORK/text.txt"


start_terminal
send "clear" Enter
send "$ZU text.txt" Enter
expect_screen 'Press return to continue' "version screen"
send Enter
expect_row 1 "alpha" "file shown"

# 3J joins two lines only, the cursor on the blank between them.
send 3 J
expect_row 1 "alpha beta" "3J joined the first two lines"
expect_row 2 "gamma delta" "the third line moved up"
expect_cursor "5,0" "cursor on the joining blank"
send u
expect_row 1 "alpha" "u: first line back"
expect_row 2 "  beta" "u: second line back"
expect_row 3 "gamma delta" "u: third line in place"

# >> puts a tab in front, << takes it away; u and u again.
send 1 G '>' '>'
expect_row 1 "        alpha" ">> shifted the line one tab stop"
send '<' '<'
expect_row 1 "alpha" "<< shifted it back"
send u
expect_row 1 "        alpha" "u gave the shifted line back"
send u
expect_row 1 "alpha" "u u gave the line as it was"

# ~ switches one letter and moves right; it cannot be undone.
send 3 G '~'
expect_row 3 "Gamma delta" "~ upper-cased the letter"
expect_cursor "1,2" "~ moved the cursor right"
send u
expect_row 3 "Gamma delta" "u does not take ~ back"

# :fill gathers the three lines into one; u brings them back.
send 4 G : 4 , 6 f i l l Enter
expect_row 4 "one.  two three" "fill joined the lines, two blanks after the full stop"
expect_row 5 "end" "the line after the range moved up"
send u
expect_row 4 "one." "u: first filled line back"
expect_row 5 "two" "u: second filled line back"
expect_row 6 "three" "u: third filled line back"
expect_row 7 "end" "u: the line after in place"

# A shift that stays, then the file written and compared.
send 2 G '>' '>'
expect_row 2 "          beta" "the kept shift"
send : w q Enter
wait_for_exit || fail "zu did not end on :wq"
expected=$(printf 'alpha\r\n\t  beta\r\nGamma delta\r\none.\r\ntwo\r\nthree\r\nend\r\n' | od -c)
actual=$(od -c < "$WORK/text.txt")
[ "$actual" = "$expected" ] || fail "written file differs: $(od -c < "$WORK/text.txt")"
finish
