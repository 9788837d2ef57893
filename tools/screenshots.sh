#!/usr/bin/env bash
# Remakes docs/screenshots/*.png from the real window, offscreen: builds the screenshot program
# and runs it. Usage: tools/screenshots.sh [build folder, default build]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target reactonomix_screenshots reactonomix_chart_plugin
mkdir -p "$root/docs/screenshots"
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$build/tests/reactonomix_screenshots" "$root/docs/screenshots"
