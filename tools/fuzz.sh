#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, preset "fuzz") and runs each for a while on its seed
# corpus in fuzz/corpus/<target>. Usage: tools/fuzz.sh [seconds per target, default 30].
# New inputs that reach new code are kept in build-fuzz/corpus/<target>; a crash stops the run
# and leaves its input in build-fuzz/crashes/ (turn it into a regression test).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
bash tools/deps.sh clang libclang-rt-14-dev  # clang++ and libFuzzer
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build-fuzz/crashes
for target in fuzz_parsevalue fuzz_settingsfile fuzz_descriptor fuzz_report fuzz_versionanswer \
  fuzz_cliargs fuzz_clirow fuzz_measured; do
  work="build-fuzz/corpus/$target"
  mkdir -p "$work"
  echo "== $target: ${seconds} s"
  log="build-fuzz/$target.log"
  status=0
  "build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$target-" \
    "$work" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log"
    echo "$target found a fault: its input is in build-fuzz/crashes/"
    exit 1
  fi
done
