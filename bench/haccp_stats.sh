#!/usr/bin/env bash
# Times `zentro-cli haccp stats` against `wc -l` on the same generated HACCP file of about
# 100 MB, best of a few interleaved runs, and prints the ratio and the peak memory of the
# stats run against the file's size. Builds nothing: give it a Release build folder, made with
#   cmake -S . -B build -DCMAKE_BUILD_TYPE=Release && cmake --build build -j2
#
# Usage: bench/haccp_stats.sh [BUILD_DIR=build] [MEGABYTES=100] [RUNS=5]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
megabytes="${2:-100}"
runs="${3:-5}"
source "$root/bench/haccp_tools.sh"

file="$(mktemp --suffix=.haccp)"
empty="$(mktemp --suffix=.haccp)"
trap 'rm -f "$file" "$empty"' EXIT
"$gen" "$file" "$megabytes"
size=$(stat -c %s "$file")
cat "$file" >/dev/null # both commands read from the page cache

millis() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

best_wc=999999
best_cli=999999
best_version=999999
best_empty=999999
for ((i = 0; i < runs; i++)); do
    t=$(millis wc -l "$file")
    ((t < best_wc)) && best_wc=$t
    t=$(millis "$cli" haccp stats "$file")
    ((t < best_cli)) && best_cli=$t
    # The fixed costs of a run: start-up alone, and a stats run with nothing to read.
    t=$(millis "$cli" --version)
    ((t < best_version)) && best_version=$t
    t=$(millis "$cli" haccp stats "$empty")
    ((t < best_empty)) && best_empty=$t
done
peak_kb=$(/usr/bin/time -f %M "$cli" haccp stats "$file" 2>&1 >/dev/null | tail -n 1)

echo "file:         $((size / 1048576)) MB, $(wc -l <"$file") lines"
echo "records:      $("$cli" haccp stats "$file")"
echo "wc -l:        ${best_wc} ms (best of $runs)"
echo "haccp stats:  ${best_cli} ms (best of $runs)"
echo "fixed costs:  ${best_version} ms for --version, ${best_empty} ms for stats of an empty file"
awk -v a="$best_cli" -v b="$best_wc" 'BEGIN { printf "time ratio:   %.1fx wc -l (goal: within 4x)\n", a / (b > 0 ? b : 1) }'
awk -v kb="$peak_kb" -v size="$size" \
    'BEGIN { printf "peak memory:  %.0f MB, %.2fx the file size (goal: under 2x)\n", kb / 1024, kb * 1024 / size }'
