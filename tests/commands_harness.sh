# Helpers for end-to-end tests of the commands through pipes, the program run without a
# terminal and its rows read back by Python. Source it after tmux_harness.sh and
# harness_setup, which make $HARNESS_DIR.
#
#   run ARGUMENTS...                  no terminal; output in $OUT, standard error in $ERR,
#                                     the exit status in STATUS
#   run_into NAME STATUS ARGUMENTS... run, expect STATUS, keep the output in $HARNESS_DIR/NAME
#   run_ok NAME ARGUMENTS...          run_into NAME 0 with standard error quiet
#   expect_quiet_stderr WHAT          nothing on standard error, else fail naming WHAT
#   expect_usage_errors ENTRY...      each "ARGUMENTS|MESSAGE" (ARGUMENTS split at blanks):
#                                     status 2, nothing out and MESSAGE as the one line on
#                                     standard error
#   py ARGUMENTS... <<'EOF'           the Python script on standard input, able to import
#                                     command_rows (fail, csv_rows, json_rows) and any
#                                     module the script wrote into $HARNESS_DIR

OUT=$HARNESS_DIR/out
ERR=$HARNESS_DIR/err
COMMAND_ROWS_DIR=$(realpath "$(dirname "${BASH_SOURCE[0]}")")

run() {
  timeout 20 "$SOILOHMS" "$@" </dev/null >"$OUT" 2>"$ERR"
  STATUS=$?
}

run_into() {
  local name=$1 status=$2
  shift 2
  run "$@"
  expect_eq "$STATUS" "$status" "status of soilohms $*"
  cp "$OUT" "$HARNESS_DIR/$name"
}

run_ok() {
  local name=$1
  shift
  run_into "$name" 0 "$@"
  expect_quiet_stderr "soilohms $*"
}

expect_quiet_stderr() {
  [[ ! -s $ERR ]] || fail "$1 wrote on standard error: $(<"$ERR")"
}

expect_usage_errors() {
  local entry arguments expected
  for entry in "$@"; do
    IFS='|' read -r arguments expected <<<"$entry"
    echo "#   soilohms $arguments"
    # shellcheck disable=SC2086
    run $arguments
    expect_eq "$STATUS" 2 "status of soilohms $arguments"
    [[ ! -s $OUT ]] || fail "soilohms $arguments wrote on standard output: $(<"$OUT")"
    expect_eq "$(wc -l <"$ERR")" 1 "lines on standard error for soilohms $arguments"
    expect_eq "$(<"$ERR")" "$expected" "the message for soilohms $arguments"
  done
}

py() {
  PYTHONPATH=$HARNESS_DIR:$COMMAND_ROWS_DIR python3 - "$@"
}
