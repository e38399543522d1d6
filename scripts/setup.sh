#!/usr/bin/env bash
# Installs the project's dependencies from Debian packages.
#   setup.sh play       what building and playing the game needs, nothing more
#   setup.sh            everything the builds and the tests use
#   setup.sh web-tests  that, and the browser tests' npm modules
# Safe to run again: with everything present it does nothing and needs no network.
set -euo pipefail
mode="${1:-all}"

GAME_PACKAGES=(
  build-essential g++ cmake make pkg-config
  libsqlite3-dev nlohmann-json3-dev libfmt-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri libimgui-dev libstb-dev fonts-dejavu-core fonts-dejavu-extra
)
# cpack's Debian packager runs `file` over what it packs; the browser build embeds
# all four DejaVu styles, the oblique ones from fonts-dejavu-extra.
TEST_PACKAGES=(
  git file
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  mono-mcs mono-runtime
  xvfb xauth tmux xdotool strace
  emscripten fonttools chromium nodejs python3
)

case "$mode" in
  play) PACKAGES=("${GAME_PACKAGES[@]}") ;;
  all|web-tests)
    PACKAGES=("${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
    # Debian's npm conflicts with a node that brings its own npm (as NodeSource's does).
    command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
    ;;
  *) echo "setup: unknown mode '$mode' (play, all or web-tests)" >&2; exit 2 ;;
esac

# The browser tests drive Debian's chromium with puppeteer-core from npm, pinned
# by tests/Web/package-lock.json; no browser is downloaded.
install_web_test_modules() {
  local folder
  folder="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/Web"
  if [ -d "$folder/node_modules/puppeteer-core" ] && [ "$folder/node_modules/.package-lock.json" -nt "$folder/package-lock.json" ]; then
    return 0
  fi
  echo "setup: installing the browser test modules"
  (cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_HEADLESS_SHELL_DOWNLOAD=1 \
    npm ci --no-audit --no-fund --loglevel=error)
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
      echo "setup: not root and no sudo; install these packages: ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$mode" = web-tests ]; then install_web_test_modules; fi
