#!/usr/bin/env bash
# Installs what is missing (Google Benchmark too), builds the optimised benchmarks of the
# calculators, of the measured driver data and of the window's answers (F3, change of module;
# offscreen) and runs them (arguments go to each, e.g. --benchmark_filter=module_01).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh libbenchmark-dev
cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target bench_modules bench_drivers bench_window
./build-bench/bench/bench_modules "$@"
./build-bench/bench/bench_drivers "$@"
exec ./build-bench/bench/bench_window "$@"
