#!/bin/bash
# Runs every fuzzer built in $1 for about $2 seconds, all at the same time, each on its seed
# corpus in fuzz/corpus/<name>, and beside them the by-hand line of README.md for a few
# seconds, as it stands, from the root. Shows the end of the output of each one that fails,
# and fails when any does.
set -euo pipefail
dir=$(cd "$1" && pwd)
seconds=${2:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
shopt -s nullglob
names=()
pids=()
for f in "$dir"/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  name=${name#fuzz_}
  mkdir "$logs/$name.corpus"
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
  "$f" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 \
    "$logs/$name.corpus" "${seeds[@]}" > "$logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done
# The README's line names the fuzz tree build-fuzz/; the one given here stands in for it.
line=$(grep -o '`build-fuzz/fuzz_[^`]*`' "$root/README.md" | head -n 1 | tr -d '`')
if [ -z "$line" ]; then
  echo "README.md gives no line that runs a fuzzer by hand"
  exit 1
fi
line=${line//build-fuzz\//$dir/}
line=$(printf '%s' "$line" | sed 's/-max_total_time=[0-9]*/-max_total_time=3/')
mkdir "$logs/readme.tmp"
(cd "$root" && export TMPDIR="$logs/readme.tmp" && eval "$line") > "$logs/readme_line.log" 2>&1 &
names+=("readme_line")
pids+=($!)
echo "fuzzing ${names[*]:-nothing} for ${seconds}s"
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "fuzzer ${names[$i]} failed:"
    tail -100 "$logs/${names[$i]}.log"
    failed=$((failed + 1))
  fi
done
if [ "$failed" -gt 0 ]; then
  echo "$failed of ${#names[@]} fuzzers failed"
  exit 1
fi
echo "${#names[@]} fuzzers ran clean"
