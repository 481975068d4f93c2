#!/usr/bin/env bash
# The tests that run as another user pass wherever the clone lives: here
# they run with their working directory and their scratch root inside a
# directory closed to others (mode 0700, as a clone under /root or under a
# mktemp -d directory is). They must pass, or be skipped only because no
# other user can be taken on at all.
#
#   closed_directory_test.sh TEST_BINARY GTEST_FILTER
set -u
BINARY=$(readlink -f "$1")
FILTER=$2
closed=$(mktemp -d "${TMPDIR:-/tmp}/zu-closed.XXXXXX")
trap 'rm -rf "$closed"' EXIT
chmod 700 "$closed"
mkdir -p "$closed/clone/build"
cd "$closed/clone/build" || exit 1

output=$(ZU_TEST_TMP="$closed/clone/build/testtmp" "$BINARY" --gtest_filter="$FILTER" 2>&1)
status=$?
printf '%s\n' "$output" | grep -E '^\[  (PASSED|FAILED|SKIPPED) |cannot|Failure' | head -20
if [ "$status" -ne 0 ]; then
    echo "FAIL: $FILTER from inside a directory closed to others" >&2
    exit 1
fi
if printf '%s\n' "$output" | grep -q 'cannot enter'; then
    echo "FAIL: $FILTER skipped: its scratch directory is out of the other user's reach" >&2
    exit 1
fi
printf '%s\n' "$output" | grep -q '^\[  PASSED  \]' || { echo "FAIL: no test ran" >&2; exit 1; }
echo "passed from $closed/clone/build"
