#!/bin/bash
# Remakes the screenshots in docs/screenshots/ from the real window, offscreen: the design
# check's (response-check-failing.png, response-check-passing.png, parts-stale.png) and the
# Parts tab's coils.
#   tools/make-screenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target make_screenshots make_parts_screenshots reactonomix_chart_plugin
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 REACTONOMIX_SCREENSHOTS="$root/docs/screenshots" \
  "$build/tests/make_screenshots"
QT_QPA_PLATFORM=offscreen "$build/tests/make_parts_screenshots" "$root/docs/screenshots"
