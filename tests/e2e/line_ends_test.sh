#!/usr/bin/env bash
# The real zu with the files a Linux system is made of: a shell script
# edited and run, an empty file opened and left alone, git's commit message
# and a hunk edited through $GIT_EDITOR, a ZUEOL that means nothing.
. "$(dirname "$0")/lib.sh"
# This script is about the line ends a file keeps of its own.
unset ZUEOL

has_cr() { grep -q $'\r' "$1"; }

start_terminal

# A shell script edited, written and run: its lines keep their LF.
printf '#!/bin/sh\necho hello\n' > "$WORK/hello.sh"
chmod +x "$WORK/hello.sh"
send "clear" Enter
send "$ZU hello.sh" Enter
expect_screen 'Press return to continue' "version screen"
send Enter
expect_screen '"hello.sh" 2 lines, 21 characters' "the script's summary counts its LF"
send G o "echo again" Escape : w q Enter
wait_for_exit || fail "zu did not end on :wq"
has_cr "$WORK/hello.sh" && fail "the script got carriage returns: $(od -c "$WORK/hello.sh" | head -3)"
send "clear" Enter
send "./hello.sh; echo ran=\$?" Enter
expect_screen '^again$' "the edited script runs"
expect_screen 'ran=0' "the edited script ends well"

# An empty file opens as an empty buffer and :q leaves it as it was.
: > "$WORK/notes"
send "clear" Enter
send "$ZU notes; echo status=\$?" Enter
expect_screen 'Press return to continue' "version screen for the empty file"
send Enter
expect_screen '"notes" 0 lines, 0 characters' "the empty file's summary"
send : q Enter
expect_screen 'status=0' "zu ended on :q"
[ -f "$WORK/notes" ] && [ ! -s "$WORK/notes" ] || fail "the empty file changed: $(od -c "$WORK/notes" | head -2)"

# git's commit message, written through GIT_EDITOR.
repo="$WORK/repo"
mkdir -p "$repo"
git -C "$repo" init -q
git -C "$repo" config user.email tester@example.com
git -C "$repo" config user.name Tester
printf 'one\ntwo\nthree\n' > "$repo/file.txt"
git -C "$repo" add file.txt
send "clear" Enter
send "cd repo && GIT_EDITOR='$ZU' git commit; echo committed=\$?" Enter
expect_screen 'Press return to continue' "version screen for the commit message"
send Enter
expect_screen 'COMMIT_EDITMSG' "the commit message is edited"
send i "first commit" Escape : w q Enter
expect_screen 'committed=0' "git took the commit"
message=$(git -C "$repo" log -1 --format=%B)
[ "$message" = "first commit" ] || fail "commit message is '$(printf %s "$message" | od -c | head -2)'"
# git strips what ends a line of the message; the file it gave the editor
# shows what the editor wrote.
has_cr "$repo/.git/COMMIT_EDITMSG" && fail "the commit message file got carriage returns"

# A hunk of git add -p edited: it applies as written.
printf 'one\nTWO\nthree\n' > "$repo/file.txt"
send "clear" Enter
send "GIT_EDITOR='$ZU' git add -p; echo added=\$?" Enter
expect_screen 'Stage this hunk' "git asks about the hunk"
send e Enter
expect_screen 'Press return to continue' "version screen for the hunk"
send Enter
expect_screen 'addp-hunk-edit.diff' "the hunk is edited"
send / '^+TWO' Enter A '!' Escape : w q Enter
expect_screen 'added=0|does not apply' "git add -p ended"
screen | grep -q 'does not apply' && { fail "the edited hunk did not apply"; send n Enter q Enter; }
staged=$(git -C "$repo" diff --cached)
printf '%s\n' "$staged" | grep -q '^+TWO!$' || fail "the edited hunk was not staged: $staged"
send "cd .." Enter

# A ZUEOL that means nothing is said on standard error, and ignored.
printf 'x\n' > "$WORK/a.txt"
(cd "$WORK" && printf '\r:q\r' | ZUEOL=dos timeout 10 "$ZU" a.txt > /dev/null 2> err.txt)
grep -q 'ZUEOL=dos means nothing' "$WORK/err.txt" || fail "no warning for ZUEOL=dos: $(cat "$WORK/err.txt")"

finish
