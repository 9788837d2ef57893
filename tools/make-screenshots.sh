#!/bin/bash
# Remakes the screenshots of the design check (docs/screenshots/response-check-failing.png,
# response-check-passing.png, parts-stale.png) from the real window, offscreen.
#   tools/make-screenshots.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target make_screenshots reactonomix_chart_plugin
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 REACTONOMIX_SCREENSHOTS="$root/docs/screenshots" \
  "$build/tests/make_screenshots"
