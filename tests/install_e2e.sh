#!/usr/bin/env bash
# The install as the README gives it, stripped, puts the program, its manual page and its
# bash completion under the prefix, the program without its symbols, the manual page
# formats without a warning and the completion registers itself for soilohms.
# Usage: install_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"

BUILD_DIR=$(realpath "$(dirname "$SOILOHMS")/..")
PREFIX=$HARNESS_DIR/prefix
MAN_PAGE=$PREFIX/share/man/man1/soilohms.1.gz
COMPLETION=$PREFIX/share/bash-completion/completions/soilohms
cmake --install "$BUILD_DIR" --prefix "$PREFIX" --strip >/dev/null || fail "cmake --install failed"

test_install_puts_the_program_its_page_and_completion_under_the_prefix() {
  [[ -x $PREFIX/bin/soilohms ]] || fail "no bin/soilohms under the prefix"
  [[ -f $MAN_PAGE ]] || fail "no share/man/man1/soilohms.1.gz under the prefix"
  [[ -f $COMPLETION ]] || fail "no share/bash-completion/completions/soilohms under the prefix"
  [[ $("$PREFIX/bin/soilohms" --version) == "soilohms "[0-9]* ]] || fail "installed program does not run"
  command -v file >/dev/null || fail "file is needed to see that the program is stripped"
  [[ $(file -b "$PREFIX/bin/soilohms") == *", stripped"* ]] ||
    fail "the installed program is not stripped: $(file -b "$PREFIX/bin/soilohms")"
  [[ $(file -b "$SOILOHMS") == *", not stripped"* ]] ||
    fail "the built program has no symbols to strip, so the check shows nothing"
}

test_installed_completion_registers_for_soilohms() {
  local registered
  registered=$(bash --norc --noprofile -c '. "$1" && complete -p soilohms' - "$COMPLETION") ||
    fail "the installed completion does not load"
  [[ $registered == "complete -F "*" soilohms" ]] || fail "the installed completion registers: $registered"
}

test_manual_page_formats_without_warnings_and_has_its_sections() {
  if ! command -v man >/dev/null; then
    echo "man is not installed: the page itself is not checked"
    return
  fi
  local warnings page section
  warnings=$(man --warnings -l "$MAN_PAGE" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man page warnings: $warnings"
  page=$(MANWIDTH=80 man -l "$MAN_PAGE" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION KEYS COMMANDS OPTIONS "EXIT STATUS" SIGNALS \
    ENVIRONMENT FILES EXAMPLES BUGS; do
    [[ $page == *"$section"* ]] || fail "man page lacks $section"
  done
}

run_all_tests
echo "install: all passed"
