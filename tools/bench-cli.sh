#!/usr/bin/env bash
# Batch rate of reactonomix-calc against its floor: ROWS rows (default 1000000) of one module
# (default 11), file to file, through the program and through bench_cli_floor (a plain loop:
# std::from_chars, the module's formulas on plain doubles, std::to_chars), RUNS times each
# (default 7), taken in turn so a drift of the machine's speed hits both alike. Prints the
# median wall and processor seconds of each, their ratios, the program's peak memory, and the
# same steps timed in-process without I/O. Usage: tools/bench-cli.sh [ROWS [MODULE [RUNS]]].
# Not a test: run it by hand.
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

# One run of "$@" < rows.csv > out.csv: its wall seconds and processor seconds (user + system),
# the steadier figure on a busy machine.
run() {
  /usr/bin/time -f "%e %U %S" -o "$work/time.txt" "$@" < "$work/rows.csv" > "$work/out.csv"
  awk '{ print $1, $2 + $3 }' "$work/time.txt"
}
median() {  # of column $1
  cut -d' ' -f"$1" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

run "$program" calc "$module" --csv >/dev/null  # warm the caches once for both
for ((i = 0; i < runs; i++)); do
  run "$program" calc "$module" --csv >> "$work/program.txt"
  run "$floor" "$module" >> "$work/floor.txt"
done
awk -v pw="$(median 1 < "$work/program.txt")" -v pc="$(median 2 < "$work/program.txt")" \
  -v fw="$(median 1 < "$work/floor.txt")" -v fc="$(median 2 < "$work/floor.txt")" \
  -v n="$rows" -v r="$runs" 'BEGIN {
  printf "medians of %d runs, %d rows:\n", r, n
  printf "program: %.3f s wall, %.3f s processor = %.0f rows per processor second\n", pw, pc, n / pc
  printf "floor:   %.3f s wall, %.3f s processor = %.0f rows per processor second\n", fw, fc, n / fc
  printf "ratio:   %.2f wall, %.2f processor (program / floor)\n", pw / fw, pc / fc }'
/usr/bin/time -f "program: %M kB peak memory" "$program" calc "$module" --csv \
  < "$work/rows.csv" > /dev/null
"./build-bench/bench/bench_cli_rows" "$module" "$work/rows.csv"
