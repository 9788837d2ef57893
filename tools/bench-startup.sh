#!/usr/bin/env bash
# Start-up benchmark: reactonomix against the toolkit's floor under Xvfb (mapped, painted, peak
# memory), off-line and with the version server refusing or silent, and --version against a
# plain C++ program. Builds the optimised programs first; arguments go to bench/startup.py
# (e.g. --runs 20). Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh libbenchmark-dev xvfb hyperfine python3
port=47001
cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target reactonomix bench_floor bench_hello startupmark
# The same program with its server on a loopback port, for the refusing and silent server runs.
cmake -S . -B build-bench-silent -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DREACTONOMIX_BUILD_TESTS=OFF -DREACTONOMIX_SERVER_HOST=127.0.0.1:$port >/dev/null
cmake --build build-bench-silent -j2 --target reactonomix
exec python3 bench/startup.py --reactonomix build-bench/app/reactonomix \
  --floor build-bench/bench/bench_floor --hello build-bench/bench/bench_hello \
  --marks build-bench/bench/libstartupmark.so \
  --silent-reactonomix build-bench-silent/app/reactonomix --port $port "$@"
