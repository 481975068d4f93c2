#!/usr/bin/env bash
# The help viewer of an installed zu in a real terminal: the help file is
# found where the installation put it, paged with PgDn, PgUp and Home,
# searched by a section letter, and Esc gives the window back.
. "$(dirname "$0")/lib.sh"

HELP_SOURCE="$(cd "$(dirname "$0")/../../help" && pwd)/ZUHELP.TXT"
PREFIX="$WORK/prefix"

# The help file itself: plain lines that fit the screen, every section of
# the index present, each short enough for one page (24 text rows).
awk 'length > 79 { print "line " FNR " is " length " columns"; bad = 1 } END { exit bad }' "$HELP_SOURCE" ||
    fail "help file lines wider than the screen"
grep -q "$(printf '\t')" "$HELP_SOURCE" && fail "help file holds tabs"
index_letters=$(sed -n '2,/^$/p' "$HELP_SOURCE" | awk '$1 ~ /^[A-Z]$/ { print $1 }')
[ -n "$index_letters" ] || fail "the index lists no sections"
for letter in $index_letters; do
    grep -q "^SECTION $letter " "$HELP_SOURCE" || fail "no section $letter"
done
awk '/^SECTION / { if (n > 24) { print name " has " n " lines"; bad = 1 } name = $2; n = 0 }
     { n++ }
     END { if (n > 24) { print name " has " n " lines"; bad = 1 } exit bad }' "$HELP_SOURCE" ||
    fail "a help section longer than one page"

# Installed under a prefix of its own, with the manual pages.
cmake --install "$(dirname "$ZU")" --prefix "$PREFIX" >/dev/null || fail "install failed"
for file in bin/zu bin/eolfix share/zu/ZUHELP.TXT share/man/man1/zu.1 share/man/man1/eolfix.1; do
    [ -s "$PREFIX/$file" ] || fail "install did not make $file"
done
[ -e "$PREFIX/bin/ZUHELP.TXT" ] && fail "help file installed beside the program"

printf 'alpha\nbeta\ngamma\n' > "$WORK/words.txt"
rows() { screen | sed -n "1,24p"; }
help_line() { sed -n "$1p" "$HELP_SOURCE"; }

start_terminal
send "clear" Enter
# Neither the working directory nor PATH holds the help file.
send "PATH=/usr/bin:/bin $PREFIX/bin/zu words.txt" Enter
expect_screen 'Press return to continue' "version screen"
send Enter
expect_screen '^alpha' "file shown"
send j l
before=$(rows)

send : h e l p Enter
expect_screen 'Press Section Code, PgDn, PgUp, Home, UpArrow, DnArrow, or Esc to exit' "help prompt"
expect_row 1 "$(help_line 1)" "first help line on the top row"
expect_row 24 "$(help_line 24)" "line 24 on the last text row"

# PgDn reads on a screenful, PgUp goes back one, Home to the first page.
send NPage
expect_row 1 "$(help_line 25)" "PgDn"
expect_row 24 "$(help_line 48)" "PgDn, last text row"
send NPage
expect_row 1 "$(help_line 49)" "second PgDn"
send PPage
expect_row 1 "$(help_line 25)" "PgUp"
expect_row 24 "$(help_line 48)" "PgUp, last text row"
send NPage Home
expect_row 1 "$(help_line 1)" "Home"

# A section letter, in lower case too; Down scrolls one line on.
section_t=$(grep -n '^SECTION T' "$HELP_SOURCE" | cut -d: -f1)
send t
expect_row 1 "$(help_line "$section_t")" "section T"
send Down
expect_row 1 "$(help_line $((section_t + 1)))" "Down after the section"

# Esc: the window as it was, the cursor where it was, command mode.
send Escape
for _ in $(seq 1 100); do
    [ "$(rows)" = "$before" ] && break
    sleep 0.05
done
[ "$(rows)" = "$before" ] || { fail "window not given back"; screen | sed 's/^/    | /' >&2; }
expect_cursor "1,1" "cursor after Esc"
send x
expect_screen '^bta$' "command mode after Esc"

send : q ! Enter
wait_for_exit || fail "zu did not end on :q!"
finish
