#!/usr/bin/env bash
# Renders the program icon packaging/icons/reactonomix.svg into the committed PNGs of the hicolor
# theme sizes and the Windows icon. Only whoever changes the drawing runs it; it installs
# librsvg2-bin (rsvg-convert) and imagemagick when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh librsvg2-bin imagemagick

svg=packaging/icons/reactonomix.svg
for size in 16 32 48 64 128 256; do
  out=packaging/icons/hicolor/${size}x${size}/apps/reactonomix.png
  mkdir -p "$(dirname "$out")"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$out"
done
# The .ico takes the sizes Windows shows: title bar, task bar, Explorer's views.
convert packaging/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/reactonomix.png \
        packaging/windows/reactonomix.ico
