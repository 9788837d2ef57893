#!/usr/bin/env bash
# Batch rate of reactonomix-calc against its floor: ROWS rows (default 1000000) of one module
# (default 11), file to file, through the program and through bench_cli_floor (a plain loop:
# std::from_chars, the module's formulas on plain doubles, std::to_chars), RUNS times each
# (default 7), taken in turn so a drift of the machine's speed hits both alike. Prints the
# median seconds of each, their ratio, the program's peak memory, and the same steps timed
# in-process without I/O. Not a test: run it by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-1000000}
module=${2:-11}
runs=${3:-7}
bash tools/deps.sh libbenchmark-dev time
cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target reactonomix-calc bench_cli_rows bench_cli_floor >/dev/null
program=./build-bench/app/reactonomix-calc
floor=./build-bench/bench/bench_cli_floor

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Varied inputs of ordinary size: frequency 0.1-100 kHz, impedance 4-600 Ω.
awk -v n="$rows" 'BEGIN { srand(7); print "f,Z";
  for (i = 0; i < n; i++) printf "%.4f,%.2f\n", 0.1 + rand() * 99.9, 4 + rand() * 596 }' \
  > "$work/rows.csv"

seconds() {  # wall seconds of one run of "$@" < rows.csv > out.csv
  local start end
  start=$(date +%s%N)
  "$@" < "$work/rows.csv" > "$work/out.csv"
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 ))e-6"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

seconds "$program" calc "$module" --csv >/dev/null  # warm the caches once for both
for ((i = 0; i < runs; i++)); do
  seconds "$program" calc "$module" --csv >> "$work/program.txt"
  seconds "$floor" "$module" >> "$work/floor.txt"
done
p=$(median < "$work/program.txt")
f=$(median < "$work/floor.txt")
awk -v p="$p" -v f="$f" -v n="$rows" -v r="$runs" 'BEGIN {
  printf "program: %.3f s = %.0f rows/s (median of %d)\n", p, n / p, r
  printf "floor:   %.3f s = %.0f rows/s (median of %d)\n", f, n / f, r
  printf "ratio:   %.2f (program / floor)\n", p / f }'
/usr/bin/time -f "program: %M kB peak memory" "$program" calc "$module" --csv \
  < "$work/rows.csv" > /dev/null
"./build-bench/bench/bench_cli_rows" "$module" "$work/rows.csv"
