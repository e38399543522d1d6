#!/usr/bin/env bash
# Builds the browser version (make web) and plays it in Debian's chromium as a
# phone would (tests/Web, node's test runner, puppeteer-core). Screenshots of
# what the tests saw go to build/web-test-screenshots.
set -euo pipefail
make --no-print-directory web
node --test tests/Web/
