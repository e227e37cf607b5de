#!/usr/bin/env bash
# The page in the field in headless Chromium (see tests/web/field_e2e.mjs): offline, touch,
# big sweeps, the keyboard and a screen reader. Needs `make web` first.
# Usage: web_field_e2e.sh PATH_TO_SOILOHMS
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec node "$root/tests/web/field_e2e.mjs" "$(realpath "$1")" "$root/build-web/site"
