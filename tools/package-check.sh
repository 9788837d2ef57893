#!/usr/bin/env bash
# CI: builds the .deb, validates it, installs it with apt, tries the installed commands and the
# window under Xvfb, reads the manual page, then purges the package and looks for leftovers.
# Needs root or sudo (it installs the package on this machine). Run after tools/test.sh, which
# leaves the build it reuses; alone it builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash tools/deps.sh desktop-file-utils appstream lintian dpkg-dev file man-db xvfb xdotool \
  x11-utils imagemagick
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "package-check: FAIL: $*" >&2
  exit 1
}
step() { echo "== $*"; }

# Polls `command...` until it succeeds or `seconds` pass: waits for a condition, not a time.
wait_for() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.2
  done
}

step "build the .deb"
cmake --preset default >/dev/null
cmake --build --preset default
rm -f build/reactonomix_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/reactonomix_*.deb)
deb=$root/$deb
echo "$deb"

step "validate desktop entry, AppStream data and package"
contents=$work/contents
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
# No network: the homepage and screenshot addresses are checked for form, not fetched.
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
# Errors fail the check; the warnings left are explained in packaging/README.md.
lintian_ok=true
lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 || lintian_ok=false
grep -v "running with root privileges" "$work/lintian.txt" || true
$lintian_ok || fail "lintian reports errors"

step "install with apt"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
dpkg-query -L reactonomix | sort >"$work/installed.txt"
has_calc=false
grep -qx /usr/bin/reactonomix-calc "$work/installed.txt" && has_calc=true

step "commands from PATH"
cd "$work"
[ "$(command -v reactonomix)" = /usr/bin/reactonomix ] || fail "reactonomix is not on PATH"
version=$(reactonomix --version)
[ "$version" = "Reactonomix v0.1.1" ] || fail "reactonomix --version printed '$version'"
echo "$version"
if $has_calc; then
  reactonomix-calc list >"$work/list.txt" || fail "reactonomix-calc list failed"
  [ "$(wc -l <"$work/list.txt")" -eq 26 ] || fail "reactonomix-calc list: not 26 lines"
  head -3 "$work/list.txt"
  # Its Hungarian names come from languages/ beside the linked program.
  reactonomix-calc --lang hu list | grep -q "Collins-szűrő" ||
    fail "reactonomix-calc --lang hu list is not Hungarian"
else
  echo "(reactonomix-calc is not in this build)"
fi

step "installed files"
folder=/usr/lib/reactonomix
for f in reactonomix help/en.html help/hu.html languages/reactonomix_hu.qm figures/module_01.png \
  figures/module_26.png; do
  [ -f "$folder/$f" ] || fail "missing $folder/$f"
done
ls "$folder" "$folder/help" "$folder/languages"

step "the window under Xvfb, started from another folder"
# A home of its own with a settings file (off-line, help in English, a browser that only
# records what it was asked to open): no first-start message box, no network.
home=$work/home
mkdir -p "$home/Application data/Penniware" "$work/elsewhere"
cat >"$work/browser.sh" <<EOF
#!/bin/sh
printf '%s\n' "\$@" > "$work/browser.txt"
EOF
chmod +x "$work/browser.sh"
printf 'WB=%s\r\nMC=%s\r\nLN=en\r\nOM=1\r\nH1=1\r\nH2=1\r\n' "$work/browser.sh" "$work/browser.sh" \
  >"$home/Application data/Penniware/reactonomix.cfg"

# Xvfb picks a free display and writes its number to the file.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 20 grep -q . "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -1 "$work/display")

cd "$work/elsewhere"
HOME=$home QT_QPA_PLATFORM=xcb reactonomix --lang hu >"$work/app.log" 2>&1 &
app_pid=$!
window=""
find_window() {
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$work/app.log")"
  window=$(xdotool search --onlyvisible --pid "$app_pid" --name 'Reactonomix' 2>/dev/null |
    head -1) && [ -n "$window" ]
}
wait_for 30 find_window || fail "no window appeared"
title=$(xdotool getwindowname "$window")
echo "window title: $title"
# The Hungarian catalogue, found in languages/ beside the linked program.
[[ $title == *"Penniware sorozat"* ]] || fail "the window title is not Hungarian: $title"

# A drawing: the middle of the picture pane (right half of the window) has dark circuit lines.
# With " No picture!" the pane is plain white.
picture_drawn() {
  import -window "$window" "$work/window.png" 2>/dev/null || return 1
  local w h darkest
  read -r w h < <(identify -format '%w %h\n' "$work/window.png")
  darkest=$(convert "$work/window.png" -crop "$((w * 40 / 100))x$((h * 50 / 100))+$((w * 55 / 100))+$((h * 20 / 100))" \
    +repage -colorspace Gray -format '%[fx:minima]' info:)
  echo "darkest pixel of the picture pane: $darkest"
  awk -v d="$darkest" 'BEGIN { exit !(d < 0.3) }'
}
if ! wait_for 20 picture_drawn; then
  cp "$work/window.png" "$root/build/package-check-window.png" 2>/dev/null || true
  fail "no drawing in the window (screenshot: build/package-check-window.png)"
fi

# Help (F1) opens the page from the program folder in the recording browser.
xdotool windowfocus --sync "$window"
xdotool key F1
wait_for 20 test -s "$work/browser.txt" || fail "F1 did not start the browser"
page=$(head -1 "$work/browser.txt")
echo "help page: $page"
[ "$page" = "$folder/help/en.html" ] && [ -f "$page" ] || fail "help page is not $folder/help/en.html"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
cd "$work"

step "manual pages"
for page in reactonomix reactonomix-calc; do
  grep -qx "/usr/share/man/man1/$page.1.gz" "$work/installed.txt" || continue
  MANPAGER=cat MANWIDTH=80 man "$page" >"$work/man.txt" 2>"$work/man.err" || true
  [ -s "$work/man.err" ] && fail "man $page: $(cat "$work/man.err")"
  grep -q "^NAME" "$work/man.txt" && grep -q "EXIT STATUS" "$work/man.txt" ||
    fail "man $page does not render"
  head -4 "$work/man.txt"
done

step "purge leaves nothing behind"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq reactonomix >/dev/null
left=""
while read -r path; do
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    # Shared folders (/usr, /usr/share/man/man1 ...) stay; the package's own must go.
    case "$path" in "$folder" | "$folder"/* | /usr/share/doc/reactonomix) left+="$path " ;; esac
  elif [ -e "$path" ] || [ -L "$path" ]; then
    left+="$path "
  fi
done <"$work/installed.txt"
[ -z "$left" ] || fail "left behind: $left"
dpkg-query -W reactonomix >/dev/null 2>&1 && fail "the package is still known to dpkg"

echo "package-check: OK"
