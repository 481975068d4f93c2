#!/bin/bash
# The folders of src/ are layers: a file includes only headers of its own
# folder and of folders below it. Usage: check_includes.sh SRC_DIR FOLDER...
# with the folders from the ground up (CMakeLists.txt's ZU_SUBSYSTEMS).
# Prints every include that runs upward and fails if there is one.
#
# The system is re-entrant on purpose: commands dispatch commands, and
# editing operations run line commands. Those calls go through one small
# header each, which any folder may include; nothing else runs upward.
REENTRY_HEADERS=("shell/command_reentry.h" "linecmd/line_command_reentry.h")

src=$1
shift
declare -A rank
level=0
for folder in "$@"; do
    rank[$folder]=$level
    level=$((level + 1))
done

failures=0
for folder in "$@"; do
    [ -d "$src/$folder" ] || continue
    for file in "$src/$folder"/*.h "$src/$folder"/*.cpp; do
        [ -f "$file" ] || continue
        while IFS= read -r line; do
            number=${line%%:*}
            header=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
            target=${header%%/*}
            [ "$target" = "$header" ] && continue      # a header of the same folder, named bare
            [ "$target" = "$folder" ] && continue
            allowed=0
            for reentry in "${REENTRY_HEADERS[@]}"; do
                [ "$header" = "$reentry" ] && allowed=1
            done
            [ $allowed = 1 ] && continue
            if [ -z "${rank[$target]+x}" ]; then
                echo "${file#$src/}:$number: includes $header, of no known layer"
                failures=$((failures + 1))
            elif [ "${rank[$target]}" -gt "${rank[$folder]}" ]; then
                echo "${file#$src/}:$number: $folder includes $header from the layer above it ($target)"
                failures=$((failures + 1))
            fi
        done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
    done
done

# The pattern engine stands on the standard library alone (and the
# recovery point's exception it throws): what it needs of the editor is
# handed in.
ENGINE_MAY_USE="base"
for file in "$src"/regex/*.h "$src"/regex/*.cpp; do
    [ -f "$file" ] || continue
    while IFS= read -r line; do
        header=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
        target=${header%%/*}
        if [ "$target" != "regex" ] && [ "$target" != "$header" ] && [ "$target" != "$ENGINE_MAY_USE" ]; then
            echo "${file#$src/}:${line%%:*}: the pattern engine includes $header"
            failures=$((failures + 1))
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
done

# Each re-entry header declares only what re-entry needs: no other
# header of the project comes in through it.
for reentry in "${REENTRY_HEADERS[@]}"; do
    if [ ! -f "$src/$reentry" ]; then
        echo "$reentry: the re-entry header is missing"
        failures=$((failures + 1))
    elif grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$reentry"; then
        echo "$reentry: a re-entry header includes other headers of the project"
        failures=$((failures + 1))
    fi
done

if [ $failures -gt 0 ]; then
    echo "$failures include(s) against the layers"
    exit 1
fi
echo "includes run downward through $# layers"
