#!/bin/bash
# Remakes the Parts tab's screenshots in docs/screenshots/ from the real window, offscreen.
# Usage: tools/make-screenshots.sh [build folder]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target make_screenshots reactonomix_chart_plugin
QT_QPA_PLATFORM=offscreen "$build/tests/make_screenshots" "$root/docs/screenshots"
