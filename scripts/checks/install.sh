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

echo "install check: the examples against the installed package (CMake, then pkg-config)"
# As on a machine without SQLite's or fmt's development files: CMake may not find
# them, no example may include their headers, and pkg-config's link lines name neither.
cmake -S "$src/examples" -B "$work/examples" -DCMAKE_PREFIX_PATH="$work/prefix" --no-warn-unused-cli \
  -DCMAKE_DISABLE_FIND_PACKAGE_SQLite3=ON -DCMAKE_DISABLE_FIND_PACKAGE_fmt=ON \
  -DCMAKE_CXX_FLAGS=-MD >/dev/null
cmake --build "$work/examples" >/dev/null
if grep -rlE '(fmt/|sqlite3\.h)' --include='*.d' "$work/examples" >/dev/null; then
  echo "install check: an example includes fmt or SQLite headers" >&2
  exit 1
fi
# An example's own log lines (the binary saver refusing the grown record) are expected.
run_example() {
  "$@" >"$work/example.out" 2>&1 || { echo "install check: $1 failed:" >&2; cat "$work/example.out" >&2; exit 1; }
}
for example in values_and_messages save_and_load pool_and_easing utilities; do
  run_example "$work/examples/$example" "$work/example-data"
done
core_libs=$(PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" pkg-config --cflags --libs tessaro-core)
case "$core_libs" in *sqlite*|*fmt*) echo "install check: tessaro-core.pc needs $core_libs" >&2; exit 1 ;; esac
for example in values_and_messages save_and_load utilities; do
  g++ "$src/examples/$example.cpp" -o "$work/pc-$example" $core_libs
  run_example "$work/pc-$example" "$work/pc-example-data"
done
g++ "$src/examples/pool_and_easing.cpp" -o "$work/pc-pool_and_easing" \
  $(PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" pkg-config --cflags --libs tessaro)
run_example "$work/pc-pool_and_easing"

echo "install check: a consumer on C++17 is raised to C++20 by CMake, and told in one line without it"
cmake -S "$src/examples" -B "$work/examples17" -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_CXX_STANDARD=17 >/dev/null
cmake --build "$work/examples17" --target values_and_messages >/dev/null
if errors=$(g++ -std=c++17 -I"$work/prefix/include/tessaro" -fsyntax-only "$src/examples/values_and_messages.cpp" 2>&1); then
  echo "install check: a C++17 compile of the headers was not refused" >&2
  exit 1
fi
if [ "$(grep -cE ': (fatal )?error:' <<<"$errors")" -ne 2 ] || ! grep -q 'need C++20' <<<"$errors"; then
  echo "install check: a C++17 compile should stop at one clear error, got:" >&2
  echo "$errors" >&2
  exit 1
fi

echo "install check: cpack -G DEB"
(cd "$work" && cpack -G DEB --config "$src/$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$work"/stackpop_*.deb)
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || { echo "install check: the game package does not depend on SDL2" >&2; exit 1; }
dpkg-deb -x "$deb" "$work/deb-root"
win_first_level "$work/deb-root/usr/bin/stackpop" "$work/deb-elsewhere"
echo "install check: passed"
