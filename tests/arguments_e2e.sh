#!/usr/bin/env bash
# The command line: --help and --version answer on standard output and exit 0 (1, with a
# line on standard error, when the answer cannot be written), any other argument gets one
# line on standard error naming --help and exit 2; none of them sets up the terminal.
# Usage: arguments_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"

VERSION=$(sed -n 's/^project(soilohms VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
[[ $VERSION =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "no project version in CMakeLists.txt"

LICENSE_FILE=$(realpath "$(dirname "$0")/../LICENSE")

BAD_ARGUMENTS=("-x" "--helpx" "--help extra" "--version extra" "-" "-h extra" "help radials extra")

# Runs the program with the arguments ($1, split at blanks) and no terminal: sets STATUS,
# OUT and ERR (the files of standard output and standard error).
run_with() {
  OUT=$HARNESS_DIR/out ERR=$HARNESS_DIR/err
  # shellcheck disable=SC2086
  timeout 10 "$SOILOHMS" $1 </dev/null >"$OUT" 2>"$ERR"
  STATUS=$?
}

expect_no_escape() {
  ! LC_ALL=C grep -q $'\e' "$1" || fail "$2 holds an escape sequence"
}

test_help_prints_the_usage_on_standard_output() {
  run_with --help
  expect_eq "$STATUS" 0 "status of --help"
  [[ $(head -n1 "$OUT") == "Usage: soilohms"* ]] || fail "--help does not start with the usage: $(head -n1 "$OUT")"
  [[ $(tail -c1 "$OUT" | od -An -c | tr -d ' ') == '\n' ]] || fail "--help does not end with a line end"
  [[ ! -s $ERR ]] || fail "--help wrote on standard error: $(<"$ERR")"
  expect_no_escape "$OUT" "the output of --help"
}

# The version, then the copyright and the licence as LICENSE names them.
test_version_names_the_program_and_its_licence() {
  run_with --version
  expect_eq "$STATUS" 0 "status of --version"
  expect_eq "$(wc -l <"$OUT")" 3 "lines of --version"
  expect_eq "$(sed -n 1p "$OUT")" "soilohms $VERSION" "the first line of --version"
  expect_eq "$(sed -n 2p "$OUT")" "$(grep -m1 '^Copyright' "$LICENSE_FILE")" "the copyright of --version"
  [[ $(sed -n 3p "$OUT") == "$(head -n1 "$LICENSE_FILE"): "*" without warranty." ]] ||
    fail "--version does not name the licence of LICENSE: $(sed -n 3p "$OUT")"
  [[ ! -s $ERR ]] || fail "--version wrote on standard error: $(<"$ERR")"
}

test_an_answer_that_cannot_be_written_is_an_error() {
  local arguments err=$HARNESS_DIR/err
  [[ -w /dev/full ]] || { echo "#   no /dev/full here: skipped"; return; }
  for arguments in --help --version; do
    echo "#   soilohms $arguments >/dev/full"
    timeout 10 "$SOILOHMS" "$arguments" </dev/null >/dev/full 2>"$err"
    expect_eq "$?" 1 "status of soilohms $arguments >/dev/full"
    expect_eq "$(wc -l <"$err")" 1 "lines on standard error for soilohms $arguments >/dev/full"
    [[ $(<"$err") == "soilohms: "* ]] || fail "the message does not name the program: $(<"$err")"
  done
}

# The screens that cannot be written end at once with one line and 1, not as Ctrl-C would.
test_screens_that_cannot_be_written_say_so_and_end_with_1() {
  local err=$HARNESS_DIR/err
  if [[ -w /dev/full ]]; then
    printf q | timeout 10 "$SOILOHMS" >/dev/full 2>"$err"
    expect_eq "$?" 1 "status of the screens into /dev/full"
    expect_eq "$(<"$err")" "soilohms: cannot write the screen: No space left on device" \
      "the message into /dev/full"
  fi
  # The reader is gone before the program starts: its first write meets a closed pipe.
  python3 -c '
import os, subprocess, sys
read, write = os.pipe()
os.close(read)
sys.exit(subprocess.run(sys.argv[1:], input=b"q", stdout=write, timeout=10).returncode)
' "$SOILOHMS" 2>"$err"
  expect_eq "$?" 1 "status of the screens into a closed pipe"
  expect_eq "$(<"$err")" "soilohms: cannot write the screen: Broken pipe" \
    "the message into a closed pipe"
}

test_bad_arguments_get_one_line_on_standard_error_and_2() {
  local arguments
  for arguments in "${BAD_ARGUMENTS[@]}"; do
    echo "#   soilohms $arguments"
    run_with "$arguments"
    expect_eq "$STATUS" 2 "status of soilohms $arguments"
    [[ ! -s $OUT ]] || fail "soilohms $arguments wrote on standard output: $(<"$OUT")"
    expect_eq "$(wc -l <"$ERR")" 1 "lines on standard error for soilohms $arguments"
    [[ $(tail -c1 "$ERR") == "" && -s $ERR ]] || fail "no complete line on standard error"
    [[ $(<"$ERR") == *--help* ]] || fail "the message for soilohms $arguments does not name --help: $(<"$ERR")"
    expect_no_escape "$ERR" "the message for soilohms $arguments"
  done
}

# -h and help are --help; help COMMAND and COMMAND -h are COMMAND --help; -- ends the
# options, so that what follows it is a command, or for a command no option at all.
test_help_in_every_form_gives_the_same_answer() {
  local arguments command expected
  run_with --help
  expected=$(<"$OUT")
  for arguments in "-h" "help" "-- help"; do
    run_with "$arguments"
    expect_eq "$STATUS" 0 "status of soilohms $arguments"
    expect_eq "$(<"$OUT")" "$expected" "the answer of soilohms $arguments"
  done
  for command in radials plate terrains; do
    run_with "$command --help"
    expected=$(<"$OUT")
    [[ $expected == "Usage: soilohms $command"* ]] || fail "soilohms $command --help: $expected"
    for arguments in "help $command" "$command -h" "-- $command --help"; do
      run_with "$arguments"
      expect_eq "$STATUS" 0 "status of soilohms $arguments"
      expect_eq "$(<"$OUT")" "$expected" "the answer of soilohms $arguments"
    done
  done
  run_with "help nosuch"
  expect_eq "$STATUS" 2 "status of soilohms help nosuch"
  expect_eq "$(<"$ERR")" "soilohms: unknown command 'nosuch'; try 'soilohms --help'" \
    "the message of soilohms help nosuch"
  run_with "plate --resistivity 100 -- --side 1"
  expect_eq "$STATUS" 2 "status with an option after --"
  expect_eq "$(<"$ERR")" \
    "soilohms plate: unexpected argument '--side'; try 'soilohms plate --help'" \
    "the message for an option after --"
}

# A value, a command or an option holding control characters is quoted in the message:
# one line, and no escape sequence reaches the terminal.
test_control_characters_are_quoted_in_messages() {
  local value shown arguments
  for value in $'\e[2J|\\x1b[2J' $'a\nb|a\\nb' $'\t|\\t' $'del\x7f|del\\x7f'; do
    shown=${value#*|} value=${value%%|*}
    for arguments in "radials --length" "" "--x"; do
      echo "#   soilohms $arguments ${shown}"
      # shellcheck disable=SC2086
      if [[ $arguments == --x ]]; then
        timeout 10 "$SOILOHMS" "--x$value" </dev/null >"$OUT" 2>"$ERR"
      else
        timeout 10 "$SOILOHMS" $arguments "$value" </dev/null >"$OUT" 2>"$ERR"
      fi
      expect_eq "$?" 2 "status of soilohms $arguments $shown"
      expect_eq "$(wc -l <"$ERR")" 1 "lines on standard error for soilohms $arguments $shown"
      expect_no_escape "$ERR" "the message for soilohms $arguments $shown"
      grep -qF -e "$shown" "$ERR" || fail "the message does not show $shown: $(<"$ERR")"
    done
  done
}

# In a terminal: a line stands on the screen before the program, which starts only once
# tmux records every byte the pane receives; the line stays, the answer follows it.
# Arguments | exit status | the answer's first line, as a glob
TERMINAL_CASES=(
  "--help|0|Usage: soilohms*"
  "--version|0|soilohms $VERSION"
  "-x|2|*--help*"
)

test_in_a_terminal_nothing_is_set_up() {
  local entry arguments status answer bytes=$HARNESS_DIR/bytes gate=$HARNESS_DIR/gate
  for entry in "${TERMINAL_CASES[@]}"; do
    IFS='|' read -r arguments status answer <<<"$entry"
    echo "#   soilohms $arguments"
    rm -f "$bytes" "$gate"
    # shellcheck disable=SC2086
    start_program sh -c 'echo "before the program"
      until [ -e "$0" ]; do sleep 0.02; done
      exec "$@"' "$gate" "$SOILOHMS" $arguments
    wait_for_row 1 "before the program"
    tmux_ pipe-pane -t "$HARNESS_SESSION" "cat >'$bytes'" || fail "tmux cannot record the pane"
    touch "$gate"
    wait_for_exit
    expect_exit_status "$status"
    expect_terminal_modes_restored
    expect_eq "$(row_text 1 | sed 's/ *$//')" "before the program" "row 1 after soilohms $arguments"
    # shellcheck disable=SC2053
    [[ $(row_text 2 | sed 's/ *$//') == $answer ]] || fail "row 2 does not read $answer"
    wait_until "the bytes of soilohms $arguments" grep -qF -e "${answer//\*/}" "$bytes"
    expect_no_escape "$bytes" "what soilohms $arguments sent to the terminal"
  done
}

run_all_tests
echo "arguments: all passed"
