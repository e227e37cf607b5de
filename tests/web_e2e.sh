#!/usr/bin/env bash
# The browser build in headless Chromium against the native program in tmux (see
# tests/web/web_e2e.mjs). Needs `make web` first, which builds the site and brings
# puppeteer-core.
# Usage: web_e2e.sh PATH_TO_SOILOHMS
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec node "$root/tests/web/web_e2e.mjs" "$(realpath "$1")" "$root/build-web/site"
