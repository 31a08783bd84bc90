#!/bin/bash
# Runs every fuzzer built in $1 for about $2 seconds each, on its seed corpus in fuzz/corpus/<name>.
set -euo pipefail
dir=$1
seconds=${2:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
ran=0
for f in "$dir"/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  name=${name#fuzz_}
  work=$(mktemp -d)
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
  echo "fuzzing $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 "$work" "${seeds[@]}" \
    > "$work.log" 2>&1 || { tail -50 "$work.log"; exit 1; }
  rm -rf "$work" "$work.log"
  ran=$((ran + 1))
done
echo "$ran fuzzers ran clean"
