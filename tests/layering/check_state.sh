#!/bin/bash
# Each layer's state lives in one record, so that a fresh editor is built
# whole and no reset list can forget a global: a layer's mutable globals
# are members of its *LayerState object (textLayerState, ...), and what
# outlives one editor in the process is platformProcessState. Every other
# name is a reference into those records, read-only data, or one of the
# scratch blocks named below.
#
# Usage: check_state.sh BUILD_DIR. Lists the variables defined in the
# editor library's objects of the layers below, in nm's classes B b D d
# (data and bss) and u V v (an inline variable of a header, a weak one), and
# fails, naming each symbol and its object file, when one is not such a
# record.
STATE_LAYERS="platform base options keys console text screen regex search motion edit linecmd shell"

# Scratch blocks are no state: they carry nothing from one call to the next
# and stay with their files, so that a fresh start does not touch their
# pages (docs/ARCHITECTURE.md). Each is named here with its object file, so
# that a new one is a decision written down, not a global that slips by.
SCRATCH=(
    "text/file_reader.cpp.o zu::(anonymous namespace)::BlockReader::block_"
    "regex/match_memo.cpp.o zu::(anonymous namespace)::memoBits"
    "regex/match_memo.cpp.o zu::(anonymous namespace)::memoRowOf"
    "linecmd/write_file.cpp.o zu::(anonymous namespace)::writeTexts(_IO_FILE*, zu::LineNode*, short, int&)::block"
)

build=$1
objects=$build/CMakeFiles/libzu.dir/src

is_scratch() {
    local entry
    for entry in "${SCRATCH[@]}"; do
        [ "$entry" = "$1 $2" ] && return 0
    done
    return 1
}

# A record of a layer's state, or the process's.
is_record() {
    [[ $1 =~ ^zu::[a-z][A-Za-z]*LayerState$ ]] || [ "$1" = "zu::platformProcessState" ]
}

# What the compiler makes that is no variable of ours, or never written
# after the program is loaded:
# - "guard variable for ...": the once-flag of a function-local static; the
#   static itself is listed on its own.
# - vtables, VTTs and typeinfo: the language's own tables.
# - DW.ref.__gxx_personality_v0: the exception tables' pointer to the
#   runtime's unwinding routine.
# - symbols the sanitizers add (__asan*, __odr_asan*, __ubsan*, and the
#   local ___asan_gen_ names of their global descriptions).
# - sections .rodata* and .data.rel.ro*: read-only data, the second written
#   once by the loader while it relocates and then made read-only. A const
#   table of pointers is placed there in a position-independent build (nm
#   calls it d or D, not r), so is a reference that an unoptimised build
#   keeps in memory, and an inline constant of a header is u in .rodata.
is_compilers_own() {
    case $1 in
        "guard variable for "*|"vtable for "*|"VTT for "*|"construction vtable for "*) return 0 ;;
        "typeinfo for "*|"typeinfo name for "*|DW.ref.*) return 0 ;;
        __asan*|__odr_asan*|__ubsan*|___asan_gen_*|.L*) return 0 ;;
    esac
    return 1
}

failures=0
checked=0
for layer in $STATE_LAYERS; do
    for object in "$objects/$layer"/*.o; do
        [ -f "$object" ] || continue
        checked=$((checked + 1))
        # sysv format: name|value|class|type|size|line|section; a name may
        # itself hold a "|" (operator|), so the fields are counted from the end.
        while IFS=$'\t' read -r class section name; do
            is_compilers_own "$name" && continue
            [[ $section == .data.rel.ro* || $section == .rodata* ]] && continue
            is_record "$name" && continue
            is_scratch "$layer/$(basename "$object")" "$name" && continue
            echo "src/$layer/$(basename "$object"): $name ($class, $section) is state outside its layer's record"
            failures=$((failures + 1))
        done < <(nm -C --defined-only --format=sysv "$object" | awk -F'|' '
            NF >= 7 {
                class = $(NF - 4); gsub(/ /, "", class)
                section = $NF; gsub(/ /, "", section)
                name = $1
                for (i = 2; i <= NF - 6; i++) name = name "|" $i
                sub(/ +$/, "", name)
                if (class ~ /^[BbDduVv]$/) print class "\t" section "\t" name
            }')
    done
done

if [ $checked -eq 0 ]; then
    echo "no objects of the layers ($STATE_LAYERS) under $objects: build the library first"
    exit 1
fi
if [ $failures -gt 0 ]; then
    echo "$failures variable(s) outside the layers' state records (see src/<layer>/<layer>_state.h)"
    exit 1
fi
echo "the state of $checked objects lives in the layers' records"
