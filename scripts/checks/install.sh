#!/usr/bin/env bash
# Installs the release build into a throw-away prefix and uses it as a user would:
# the installed game, started from another folder, plays the first level to a win;
# a consumer project builds against the installed Tessaro package (CMake and
# pkg-config); cpack's Debian package unpacks and plays too.
set -euo pipefail
build="$1"
src="$(pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "install check: cmake --install into a temporary prefix"
cmake --install "$build" --prefix "$work/prefix" >/dev/null

win_first_level() {
  local program="$1" dir="$2"
  mkdir -p "$dir"
  printf 'tap B\ntap A\nwait 3\nstate\n' > "$dir/win.txt"
  (cd "$dir" && env -u STACKPOP_ASSETS_DIR "$program" play --headless --data-dir "$dir/data" --script win.txt) > "$dir/state.json" 2>/dev/null
  if ! grep -q '"win":true' "$dir/state.json"; then
    echo "install check: $program did not win the first level" >&2
    cat "$dir/state.json" >&2
    exit 1
  fi
}
win_first_level "$work/prefix/bin/stackpop" "$work/elsewhere"
for f in share/applications/stackpop.desktop share/icons/hicolor/scalable/apps/stackpop.svg share/stackpop/game.json; do
  [ -f "$work/prefix/$f" ] || { echo "install check: $f is not installed" >&2; exit 1; }
done

echo "install check: a consumer project against the installed Tessaro package"
cmake -S "$src/tests/Install/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
"$work/consumer/consumer" "$work/consumer-data"
PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" \
  g++ -std=c++20 "$src/tests/Install/consumer/main.cpp" -o "$work/consumer-pc" \
  $(PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" pkg-config --cflags --libs tessaro)
"$work/consumer-pc" "$work/consumer-pc-data"

echo "install check: cpack -G DEB"
(cd "$work" && cpack -G DEB --config "$src/$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$work"/stackpop_*.deb)
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || { echo "install check: the game package does not depend on SDL2" >&2; exit 1; }
dpkg-deb -x "$deb" "$work/deb-root"
win_first_level "$work/deb-root/usr/bin/stackpop" "$work/deb-elsewhere"
echo "install check: passed"
