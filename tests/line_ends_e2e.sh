#!/usr/bin/env bash
# The first frame of the menu as the terminal receives it: each line end sent once, as
# CR LF and never CR CR LF, and the set-up and the frame together in at most 2300 bytes.
# Usage: line_ends_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"

MENU_ROW="     MENU"
SHOW_CURSOR=$'\e[?25h'

# Line ends, doubled carriage returns and bytes in a file.
count_bytes() {
  python3 -c 'import sys
data = open(sys.argv[1], "rb").read()
print(data.count(b"\r\n"), data.count(b"\r\r"), len(data))' "$1"
}

_ends_with_cursor_shown() {
  [[ $(tail -c ${#SHOW_CURSOR} "$1") == "$SHOW_CURSOR" ]]
}

test_first_frame_sends_each_line_end_once() {
  local bytes=$HARNESS_DIR/bytes gate=$HARNESS_DIR/gate line_ends doubled size
  # The program starts only once tmux records every byte the pane receives.
  start_program sh -c 'until [ -e "$0" ]; do sleep 0.02; done; exec "$1"' "$gate" "$SOILOHMS"
  tmux_ pipe-pane -t "$HARNESS_SESSION" "cat >'$bytes'" || fail "tmux cannot record the pane"
  touch "$gate"
  wait_for_row 7 "$MENU_ROW"
  wait_until "the end of the first frame" _ends_with_cursor_shown "$bytes"
  read -r line_ends doubled size <<<"$(count_bytes "$bytes")"
  expect_eq "$line_ends" 24 "CR LF between the 25 rows"
  expect_eq "$doubled" 0 "CR CR"
  ((size <= 2300)) || fail "the first frame took $size bytes, more than 2300"
  echo "#   $size bytes"
  send_keys q
  wait_for_exit
  expect_exit_status 0
  expect_terminal_modes_restored
}

run_all_tests
echo "line ends: all passed"
