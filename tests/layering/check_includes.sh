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

# The headers of the project a file includes, one "LINE:HEADER" a line:
# every #include "...", and every #include <...> whose first part names a
# folder of src/. src/ is a public include directory, so <shell/x.h> finds
# the very header "shell/x.h" does; the system's own (<string>,
# <sys/stat.h>) are no folder of src/ and are passed over.
projectIncludes() {
    local number kind header
    while IFS=$'\t' read -r number kind header; do
        if [ "$kind" = '"' ] || { [ "$header" != "${header%%/*}" ] && [ -d "$src/${header%%/*}" ]; }; then
            echo "$number:$header"
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$1" |
        sed -E 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">].*/\1\t\2\t\3/')
}

failures=0
for folder in "$@"; do
    [ -d "$src/$folder" ] || continue
    for file in "$src/$folder"/*.h "$src/$folder"/*.cpp; do
        [ -f "$file" ] || continue
        while IFS=: read -r number header; do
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
        done < <(projectIncludes "$file")
    done
done

# The pattern engine stands on the standard library alone (and the
# recovery point's exception it throws): what it needs of the editor is
# handed in.
ENGINE_MAY_USE="base"
for file in "$src"/regex/*.h "$src"/regex/*.cpp; do
    [ -f "$file" ] || continue
    while IFS=: read -r number header; do
        target=${header%%/*}
        if [ "$target" != "regex" ] && [ "$target" != "$header" ] && [ "$target" != "$ENGINE_MAY_USE" ]; then
            echo "${file#$src/}:$number: the pattern engine includes $header"
            failures=$((failures + 1))
        fi
    done < <(projectIncludes "$file")
done

# Each re-entry header declares only what re-entry needs: no other
# header of the project comes in through it.
for reentry in "${REENTRY_HEADERS[@]}"; do
    if [ ! -f "$src/$reentry" ]; then
        echo "$reentry: the re-entry header is missing"
        failures=$((failures + 1))
        continue
    fi
    while IFS=: read -r number header; do
        echo "$reentry:$number: a re-entry header includes $header, another header of the project"
        failures=$((failures + 1))
    done < <(projectIncludes "$src/$reentry")
done

if [ $failures -gt 0 ]; then
    echo "$failures include(s) against the layers"
    exit 1
fi
echo "includes run downward through $# layers"
