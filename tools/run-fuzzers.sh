#!/bin/bash
# Runs every fuzzer built in $1 for about $2 seconds, all at the same time, each on its seed
# corpus in fuzz/corpus/<name>. Shows the end of the output of each one that fails, and fails
# when any does.
set -euo pipefail
dir=$1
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
