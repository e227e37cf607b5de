#!/usr/bin/env bash
# Typing numbers in a real terminal, byte for byte and with the pauses that tmux, screen or
# a slow link put between them: Escape glued to the next key, an arrow key split by a
# pause, a tab between numbers, characters outside ASCII, and a line longer than the line.
# Each case types into the one-rod screen (menu D), which asks L, D and R in turn.
set -o pipefail
source "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"

LENGTH_PROMPT=" Enter length or depth of rod, metres ...."
DIAMETER_PROMPT=" Enter diameter of rod, milli-metres ...."
RESISTANCE_PROMPT=" Enter measured resistance of rod to earth, ohms ...."
PROMPT_ROW=25
LENGTH_ROW=17

open_one_rod() {
  start_program
  wait_for_row 7 "     MENU"
  send_keys d
  wait_for_row $PROMPT_ROW "$LENGTH_PROMPT"
}

# Exact bytes, given in hex, in one write to the terminal.
send_bytes() {
  send_keys -H "$@"
}

length_echo() {
  echo "           L.  Length or depth of rod = $1 metres"
}

expect_fault_106() {
  wait_for_exit
  expect_exit_status 106
  wait_for_screen_text "Runtime error 106 at "
  expect_terminal_modes_restored
}

milliseconds_now() {
  local micro=${EPOCHREALTIME/./}
  echo $((micro / 1000))
}

# tmux holds an Escape and sends it glued to the next key: 12, Escape, 34 reads as 34.
test_escape_glued_to_the_next_key_erases_the_line() {
  open_one_rod
  type_text 12
  wait_for_row $PROMPT_ROW "$LENGTH_PROMPT    12"
  send_bytes 1b 33 34
  wait_for_row $PROMPT_ROW "$LENGTH_PROMPT    34"
  send_keys Enter
  wait_for_row $LENGTH_ROW "$(length_echo 34.0)"
  wait_for_row $PROMPT_ROW "$DIAMETER_PROMPT"
}

# Left arrow as "ESC [" and, 200 ms later, "D": one key, which adds nothing to 12 then 3.
# Past the 50 ms of a lone Escape, well within the second a sequence is waited for; the
# gap is measured, and a run the machine stretched past that second is tried again.
test_arrow_split_by_a_slow_link_stays_one_key() {
  local attempt gap
  for attempt in 1 2 3; do
    open_one_rod
    type_text 12
    wait_for_row $PROMPT_ROW "$LENGTH_PROMPT    12"
    local start
    start=$(milliseconds_now)
    send_bytes 1b 5b
    sleep 0.2
    send_bytes 44
    gap=$(($(milliseconds_now) - start))
    ((gap < 900)) && break
    echo "# the gap came out at $gap ms; again"
  done
  ((gap >= 100 && gap < 900)) || fail "could not send the arrow with a gap of 100-900 ms"
  type_text 3
  wait_for_row $PROMPT_ROW "$LENGTH_PROMPT    123"
  send_keys Enter
  wait_for_row $LENGTH_ROW "$(length_echo 123.0)"
}

# A pasted row "1<Tab>20<Tab>50": three answers. 2 pi 1 50 / asinh(2000 * 1 / 20)
# = 314.159 / ln(100 + sqrt(10001)) = 314.159 / 5.29834 = 59.29 ohm-metres.
test_tab_separates_numbers() {
  open_one_rod
  send_bytes 31 09 32 30 09 35 30 0d
  wait_for_row 23 "               Soil resistivity in vicinity of rod = 59.3 ohm-metres"
  wait_for_row $LENGTH_ROW "$(length_echo 1.0)"
  wait_for_row 19 "           D.  Diameter of rod = 20.0 milli-metres"
  wait_for_row 21 "           R.  Resistance of rod = 50.0 ohms"
}

# e-acute, the euro sign and an emoji between 1 and 5 each show as "1?5"; the line is no
# number.
test_characters_outside_ascii_show_and_make_the_number_invalid() {
  open_one_rod
  local character
  for character in "c3 a9" "e2 82 ac" "f0 9f 98 80"; do
    # shellcheck disable=SC2086 # the bytes of the character, one argument each
    send_bytes 31 $character 35
    wait_for_row $PROMPT_ROW "$LENGTH_PROMPT    1?5"
    send_keys Escape
    wait_for_row $PROMPT_ROW "$LENGTH_PROMPT"
  done
  send_bytes 31 f0 9f 98 80 35 0d
  expect_fault_106
}

# The line holds 126 characters: 122 blanks and 2500 fit; with 123 blanks the last 0 is
# lost, and what is left is not read as 250.
test_number_cut_by_the_line_end_is_invalid() {
  open_one_rod
  type_text "$(printf '%122s' '')2500"
  send_keys Enter
  wait_for_row $LENGTH_ROW "$(length_echo 2500.0)"
  open_one_rod
  type_text "$(printf '%123s' '')2500"
  send_keys Enter
  expect_fault_106
}

run_all_tests
echo "input: all passed"
