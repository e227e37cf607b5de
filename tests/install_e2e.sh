#!/usr/bin/env bash
# The install puts the program, its manual page and its bash completion under the prefix,
# the manual page formats without a warning and the completion registers itself for
# soilohms. Usage: install_e2e.sh PATH_TO_SOILOHMS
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
page=$prefix/share/man/man1/soilohms.1.gz
[[ -f $page ]] || fail "no share/man/man1/soilohms.1.gz under the prefix"
completion=$prefix/share/bash-completion/completions/soilohms
[[ -f $completion ]] || fail "no share/bash-completion/completions/soilohms under the prefix"
registered=$(bash --norc --noprofile -c '. "$1" && complete -p soilohms' - "$completion") ||
  fail "the installed completion does not load"
[[ $registered == "complete -F "*" soilohms" ]] || fail "the installed completion registers: $registered"
[[ $("$prefix/bin/soilohms" --version) == "soilohms "[0-9]* ]] || fail "installed program does not run"

if command -v man >/dev/null; then
  warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man page warnings: $warnings"
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION KEYS COMMANDS OPTIONS "EXIT STATUS" ENVIRONMENT \
    FILES EXAMPLES BUGS; do
    [[ $text == *"$section"* ]] || fail "man page lacks $section"
  done
else
  echo "man is not installed: the page itself is not checked"
fi
echo "install: all passed"
