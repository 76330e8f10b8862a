#!/usr/bin/env bash
# Times zentro-cli on a large generated program file against `xmllint --noout` on the same file,
# in one run, and prints the ratios. Needs xmllint (libxml2-utils) and bc.
# Usage: bench/programs_vs_xmllint.sh [BUILD_DIR] [RUNS]   (BUILD_DIR: a Release build, default build/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$build/bench/gen_programs" "$work/large.pms" >/dev/null
cli="$build/src/cli/zentro-cli"

# Best wall time in seconds of RUNS runs of the command.
best() {
    local best_time=""
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s.%N)
        "$@" >/dev/null
        end=$(date +%s.%N)
        best_time=$(echo "$end - $start" | bc -l | awk -v b="$best_time" '{ if (b == "" || $1 < b) print $1; else print b }')
    done
    echo "$best_time"
}

xmllint_time=$(best xmllint --noout "$work/large.pms")
stats_time=$(best "$cli" programs stats "$work/large.pms")
normalize_time=$(best "$cli" programs normalize "$work/large.pms" "$work/out.pms")

size=$(stat -c %s "$work/large.pms")
echo "file: $((size / 1024)) KiB; $("$cli" programs stats "$work/large.pms")"
printf 'xmllint --noout     %.3f s\n' "$xmllint_time"
printf 'programs stats      %.3f s  (%.2fx xmllint, goal 3x)\n' "$stats_time" \
    "$(echo "$stats_time / $xmllint_time" | bc -l)"
printf 'programs normalize  %.3f s  (%.2fx xmllint, goal 6x)\n' "$normalize_time" \
    "$(echo "$normalize_time / $xmllint_time" | bc -l)"
