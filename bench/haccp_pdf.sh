#!/usr/bin/env bash
# Times `zentro-cli haccp pdf` on a generated HACCP file of about 100 MB: the audit document of
# its last report and of all its reports, with the size and page count of each PDF and the
# peak memory of each run against that of `haccp stats` (the document alone), which shows
# whether the pages are written as they are painted instead of being held. Builds nothing:
# give it a Release build folder, made with
#   cmake -S . -B build -DCMAKE_BUILD_TYPE=Release && cmake --build build -j2
#
# Usage: bench/haccp_pdf.sh [BUILD_DIR=build] [MEGABYTES=100]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
megabytes="${2:-100}"
source "$root/bench/haccp_tools.sh"
command -v pdfinfo >/dev/null || { echo "pdfinfo (poppler-utils) is missing" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$work/oven.haccp"
"$gen" "$file" "$megabytes"
cat "$file" >/dev/null # every run reads from the page cache
reports=$("$cli" haccp stats "$file" | sed -E 's/^reports: ([0-9]+),.*/\1/')

# Runs the command under GNU time; prints "SECONDS PEAK_KB".
measure() {
    /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -n 1
}

read -r _ stats_kb < <(measure "$cli" haccp stats "$file")
read -r last_s last_kb < <(measure "$cli" haccp pdf "$file" "$work/last.pdf" --report "$reports")
read -r all_s all_kb < <(measure "$cli" haccp pdf "$file" "$work/all.pdf")

pages() { pdfinfo "$1" | sed -nE 's/^Pages: +//p'; }
echo "file:          $(($(stat -c %s "$file") / 1048576)) MB, $reports reports"
echo "document only: peak $((stats_kb / 1024)) MB (haccp stats)"
echo "last report:   ${last_s} s, $(pages "$work/last.pdf") pages," \
    "$(($(stat -c %s "$work/last.pdf") / 1024)) KB, peak $((last_kb / 1024)) MB"
echo "all reports:   ${all_s} s, $(pages "$work/all.pdf") pages," \
    "$(($(stat -c %s "$work/all.pdf") / 1048576)) MB, peak $((all_kb / 1024)) MB"
awk -v a="$all_kb" -v l="$last_kb" -v n="$reports" \
    'BEGIN { printf "all vs last:   %+.0f MB of peak memory for the other %d reports\n", (a - l) / 1024, n - 1 }'
