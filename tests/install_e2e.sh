#!/usr/bin/env bash
# The install puts the program and its manual page under the prefix, and the manual page
# formats without a warning. Usage: install_e2e.sh PATH_TO_SOILOHMS
set -o pipefail
build_dir=$(realpath "$(dirname "$1")/..")
prefix=$(mktemp -d "${TMPDIR:-/tmp}/soilohms-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build_dir" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
[[ -x $prefix/bin/soilohms ]] || fail "no bin/soilohms under the prefix"
[[ -f $prefix/share/man/man1/soilohms.1 ]] || fail "no share/man/man1/soilohms.1 under the prefix"
[[ $("$prefix/bin/soilohms" --version) == "soilohms "[0-9]* ]] || fail "installed program does not run"

if command -v man >/dev/null; then
  warnings=$(man --warnings -l "$prefix/share/man/man1/soilohms.1" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man page warnings: $warnings"
  page=$(MANWIDTH=80 man -l "$prefix/share/man/man1/soilohms.1" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION KEYS "EXIT STATUS" SIGNALS ENVIRONMENT BUGS; do
    [[ $page == *"$section"* ]] || fail "man page lacks $section"
  done
else
  echo "man is not installed: the page itself is not checked"
fi
echo "install: all passed"
