#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
# CI fails on any warning in the project's own code; elsewhere a newer compiler's new warnings
# do not stop the build.
if [ "${CI:-}" = true ]; then
  cmake --preset default -DREACTONOMIX_WARNINGS_AS_ERRORS=ON
else
  cmake --preset default
fi
cmake --build --preset default
ctest --preset default
