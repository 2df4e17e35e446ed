#!/usr/bin/env bash
# Grid benchmark: times the four grid tools on an sca and a 3ed grid of SIDE^3 values (260 by
# default, about 250 MB of text each) and prints the median of REPS runs of each tool.
#
#   bench/grid_bench.sh [--side SIDE] [--reps REPS] [BUILD_DIR]
#
# The tools and the grid maker are built in BUILD_DIR (default: build); the grids are made once
# in BUILD_DIR/grid_bench/nSIDE/, where the tools then run (about 1.5 GB with their outputs).
# Answers typed: gridfilta and gridfiltb 1000 then -1000, gridshift 0.5.
set -euo pipefail

side=260
reps=3
build=build
while (($#)); do
    case $1 in
        --side) side=$2; shift 2 ;;
        --reps) reps=$2; shift 2 ;;
        -h | --help) sed -n '2,9p' "$0"; exit 0 ;;
        -*) echo "unknown option $1" >&2; exit 2 ;;
        *) build=$1; shift ;;
    esac
done

cmake --build "$build" --target gridfilta gridfiltb gridfiltc gridshift ql_make_grids >/dev/null
bin=$(cd "$build/bin" && pwd)
maker=$(cd "$build/bench" && pwd)/ql_make_grids
work=$build/grid_bench/n$side
mkdir -p "$work"
cd "$work"

if [[ ! -f POT3D.sca || ! -f POT3D.3ed ]]; then
    echo "making the grids of ${side}^3 values in $work"
    "$maker" "$side"
fi
ln -sf POT3D.3ed CHG3D.3ed

tools=(gridfilta gridfiltb gridfiltc gridshift)
declare -A answers=([gridfilta]='1000\n-1000\n' [gridfiltb]='1000\n-1000\n' [gridfiltc]='' [gridshift]='0.5\n')
declare -A times

# One run of a tool; its time in milliseconds is added to its list. A run that ends with a
# message (a console line with *** or *ERR*) stops the benchmark.
run() {
    local tool=$1 start end
    start=$(date +%s%N)
    printf '%b' "${answers[$tool]}" | "$bin/$tool" >"$tool.console"
    end=$(date +%s%N)
    if grep -q -e '\*\*\*' -e '\*ERR\*' "$tool.console"; then
        echo "$tool failed:" >&2
        cat "$tool.console" >&2
        exit 1
    fi
    times[$tool]+=" $(((end - start) / 1000000))"
}

# The tools take turns, so that a change in the machine's load falls on all of them alike.
for ((r = 1; r <= reps; r++)); do
    for tool in "${tools[@]}"; do run "$tool"; done
done

printf '%-10s %10s   %s\n' tool 'median s' 'runs (s)'
for tool in "${tools[@]}"; do
    # shellcheck disable=SC2086
    printf '%s\n' ${times[$tool]} | sort -n | awk -v tool="$tool" '
        { t[NR] = $1 / 1000; runs = runs sprintf(" %.2f", $1 / 1000) }
        END {
            median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
            printf "%-10s %10.2f  %s\n", tool, median, runs
        }'
done
