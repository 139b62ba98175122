#!/usr/bin/env bash
# Runs every libFuzzer target in a folder for a bounded time each and fails
# on the first crash, leak or timeout, keeping the input that caused it.
# Usage: scripts/run-fuzzers.sh FOLDER [SECONDS]
set -euo pipefail
folder=$1
seconds=${2:-30}
shopt -s nullglob
targets=("$folder"/fuzz_*)
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $folder"; exit 1; }
for target in "${targets[@]}"; do
  name=$(basename "$target")
  work="$folder/$name.run"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  if "$target" "$work/corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
       -artifact_prefix="$work/" -print_final_stats=1 >"$work/log" 2>&1; then
    echo "$name: clean after $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$') runs in ${seconds} s"
  else
    tail -n 40 "$work/log"
    echo "$name: FAILED; the input is in $work/ (add it as a case of the normal test suite)"
    exit 1
  fi
done
