#!/usr/bin/env bash
# Brings the translation catalogues up to date with the sources: new texts appear unfinished,
# texts no longer in the sources are dropped. Run it after merging, then fill the unfinished
# entries (Qt Linguist, or any editor) and rebuild; lrelease builds the .qm files.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
"$lupdate" -silent -no-obsolete -locations none -extensions cpp,h app circuit common core drivers modules parts ui \
  -ts languages/reactonomix_*.ts
for ts in languages/reactonomix_*.ts; do
  unfinished=$(grep -c 'type="unfinished"' "$ts" || true)
  echo "$ts: $unfinished unfinished"
done
