#!/usr/bin/env bash
# The manual pages format without a single warning.
set -u
MAN_DIR="$(cd "$(dirname "$0")/../../man" && pwd)"

if ! command -v groff >/dev/null 2>&1; then
    echo "SKIP: groff is not installed; the manual pages are not checked"
    exit 0
fi

failures=0
for page in "$MAN_DIR"/zu.1 "$MAN_DIR"/eolfix.1; do
    if [ ! -s "$page" ]; then
        echo "FAIL: $page is missing" >&2
        failures=$((failures + 1))
        continue
    fi
    warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
        echo "FAIL: $page:" >&2
        echo "$warnings" | sed 's/^/    /' >&2
        failures=$((failures + 1))
    fi
    # The page names its program and says how to start it.
    name=$(basename "$page" .1)
    text=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-c "$page" 2>/dev/null | sed 's/.\x08//g')
    for heading in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" "SEE ALSO"; do
        if ! printf '%s\n' "$text" | grep -q "^$heading"; then
            echo "FAIL: $page has no $heading section" >&2
            failures=$((failures + 1))
        fi
    done
    if ! printf '%s\n' "$text" | grep -qE "^ +$name "; then
        echo "FAIL: $page does not name $name in its synopsis" >&2
        failures=$((failures + 1))
    fi
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
