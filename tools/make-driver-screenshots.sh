#!/bin/bash
# Remakes docs/screenshots/response-drivers-module05*.png: module_05 at 3 kHz, 6 Ω, with the
# sample drivers' models and response files, without and with the Zobel.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target shots_drivers reactonomix_chart_plugin
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 build/tests/shots_drivers docs/screenshots
