#!/usr/bin/env bash
# Installs what is missing, builds, and starts Reactonomix (arguments go to the program).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec ./build/app/reactonomix "$@"
