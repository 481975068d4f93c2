#!/bin/bash
# Stress of the editor binary: generated files and key streams typed on a
# pseudo-terminal that is resized between them, for STRESS_SECONDS (default
# 180), each run under a timeout in a scratch directory. Usage: stress.sh
# path/to/zu. STRESS_SEED repeats a run, STRESS_TIMEOUT sets the seconds one
# run may go without reading a key (default 10), STRESS_JOBS the runs that
# go on at once (default half the processors, at most 4).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=${1:?usage: stress.sh path/to/zu}
work=$(mktemp -d "${TMPDIR:-/tmp}/zu-stress-gate-XXXXXX")
trap 'rm -rf "$work"' EXIT
cc -shared -fPIC -O2 -o "$work/stress_gate.so" "$here/stress_gate.c" -ldl
python3 "$here/stress.py" "$binary" "$work/stress_gate.so"
