#!/usr/bin/env bash
# Runs one fuzz target with the max_len and dictionary of its .options file, starting from its
# seed corpus. New inputs go to fuzz/out/NAME, never into the seed corpora. Leaks inside system
# libraries are suppressed as in scripts/test. Further arguments go to libFuzzer.
# Usage: fuzz/run.sh NAME [SECONDS] [BUILD_DIR] [LIBFUZZER_OPTION...]
#   e.g. fuzz/run.sh programfile 600 build-fuzz -len_control=20
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
name="$1"
seconds="${2:-60}"
build="${3:-$root/build-fuzz}"
shift $(($# < 3 ? $# : 3))
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

options=()
while IFS='=' read -r key value; do
    key="${key// /}"
    value="${value## }"
    case "$key" in
    max_len) options+=("-max_len=$value") ;;
    dict) options+=("-dict=$root/fuzz/$value") ;;
    esac
done <"$root/fuzz/fuzz_$name.options"

mkdir -p "$root/fuzz/out/$name"
exec "$build/fuzz/fuzz_$name" "$root/fuzz/out/$name" "$root/fuzz/corpus/$name" "${options[@]}" \
    -max_total_time="$seconds" "$@"
