# Sourced by the HACCP benchmark scripts: sets `cli` and `gen` to zentro-cli and gen_haccp of
# the Release build folder $build, stops when one is missing, and makes sure GNU time (which
# reports the peak resident set size) is there.
cli="$build/src/cli/zentro-cli"
gen="$build/bench/gen_haccp"
for tool in "$cli" "$gen"; do
    if [ ! -x "$tool" ]; then
        echo "missing $tool; build the Release tree first (see the top of the script)" >&2
        exit 1
    fi
done
if [ ! -x /usr/bin/time ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq time >/dev/null
fi
