#!/usr/bin/env bash
# Batch rate of reactonomix-calc: ROWS rows (default 1000000) of one module (default 11)
# through the program, pipe to pipe, and the same steps in-process without I/O. Prints rows
# per second of both and the program's peak memory. Not a test: run it by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-1000000}
module=${2:-11}
bash tools/deps.sh libbenchmark-dev time bc
cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target reactonomix-calc bench_cli_rows >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Varied inputs of ordinary size: frequency 0.1-100 kHz, impedance 4-600 Ω.
awk -v n="$rows" 'BEGIN { srand(7); print "f,Z";
  for (i = 0; i < n; i++) printf "%.4f,%.2f\n", 0.1 + rand() * 99.9, 4 + rand() * 596 }' \
  > "$work/rows.csv"

./build-bench/bench/bench_cli_rows "$module" "$work/rows.csv"

start=$(date +%s.%N)
/usr/bin/time -v -o "$work/time.txt" ./build-bench/app/reactonomix-calc calc "$module" --csv \
  < "$work/rows.csv" > "$work/out.csv"
end=$(date +%s.%N)
seconds=$(echo "$end - $start" | bc -l)
written=$(($(wc -l < "$work/out.csv") - 1))
printf 'program:    %d rows in %.3f s = %.0f rows/s\n' "$written" "$seconds" \
  "$(echo "$written / $seconds" | bc -l)"
grep -E "Maximum resident set size" "$work/time.txt" | sed 's/^\s*/program:    /'
