#!/usr/bin/env bash
# Installs what is missing (Google Benchmark too), builds the optimised benchmark of the
# calculators and runs it (arguments go to the benchmark, e.g. --benchmark_filter=module_01).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh libbenchmark-dev
cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target bench_modules
exec ./build-bench/bench/bench_modules "$@"
