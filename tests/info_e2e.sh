#!/usr/bin/env bash
# The information screens in a real terminal: pages, continue, menu and quit keys.
# Usage: info_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"

MENU_ROW="     MENU"
CONTINUE_PROMPT=" C(ontinue) or Q(uit program) ...."
MENU_PROMPT=" M(enu) or Q(uit program) ...."

open_from_menu() {
  start_program
  wait_for_row 7 "$MENU_ROW"
  send_keys "$1"
}

quit_with() {
  send_keys "$1"
  wait_for_exit
  expect_exit_status 0
  expect_terminal_modes_restored
}

# A: page 1, M ignored, C to page 2, M back to the menu.
test_measuring_notes_two_pages_and_back_to_the_menu() {
  open_from_menu a
  wait_for_row 2 "       MEASUREMENT OF THE RESISTANCE BETWEEN TWO ELECTRODES IN THE SOIL"
  wait_for_row 25 "$CONTINUE_PROMPT"
  expect_eq "$(cell_colours 8 2)" "93/44" "title colour"
  expect_eq "$(cell_colours 2 4)" "96/44" "paragraph colour"
  expect_eq "$(cursor_position)" "38,25" "cursor after the continue prompt"
  send_keys m
  send_keys C
  wait_for_row 25 "$MENU_PROMPT"
  wait_for_row 1 ""
  expect_eq "$(cursor_position)" "34,25" "cursor after the menu prompt"
  send_keys c M
  wait_for_row 7 "$MENU_ROW"
  quit_with q
}

# B: the terrain table, then Q.
test_terrain_table_then_q() {
  open_from_menu b
  wait_for_row 2 "        TYPE OF TERRAIN              RESISTIVITY Ohm-metres    PERMITTIVITY"
  wait_for_row 4 " Freshwater lakes, unpolluted                       1000             80"
  wait_for_row 15 " Sand deserts, arid, no vegetation              > 20,000              3"
  quit_with q
}

# C: the material table, then Q.
test_material_table_then_upper_case_q() {
  open_from_menu c
  wait_for_row 2 "          MATERIAL          RESISTIVITY ohm-metres at 20 C"
  wait_for_row 4 "       Silver                  1.63 x 10^-8"
  wait_for_row 18 "       Sea water               0.22"
  wait_for_row 19 ""
  quit_with Q
}

# E: the four-rod note and back.
test_four_rod_note_and_back_to_the_menu() {
  open_from_menu e
  wait_for_row 2 "     THE 4-ROD (VENNER) FUNDAMENTAL METHOD OF DETERMINING SOIL RESISTIVITY"
  wait_for_row 14 "   Soil resistivity = 2 * Pi * Spacing-in-metres * Volts / Amps  ohm-metres."
  wait_for_row 25 "$MENU_PROMPT"
  send_keys m
  wait_for_row 7 "$MENU_ROW"
  quit_with q
}

# J: both pages; the second fills all 24 rows and ends with the program's name. Back to
# the menu, J again starts at the first page, and Q quits from there.
test_radio_frequency_notes_two_pages_then_again_and_q() {
  open_from_menu j
  wait_for_row 2 "               BEHAVIOUR OF EARTH ELECTRODES AT RADIO FREQUENCIES"
  wait_for_row 25 "$CONTINUE_PROMPT"
  send_keys c
  wait_for_row 1 "                      A SQUARE OR RECTANGULAR EARTH PLATE"
  wait_for_row 9 "                         UNIFORMLY SPREAD RADIAL WIRES"
  [[ $(row_text 24 | sed 's/ *$//') == *'"BURYWIRE.exe"' ]] || fail "row 24 does not end with the program's name"
  send_keys m
  wait_for_row 7 "$MENU_ROW"
  send_keys j
  wait_for_row 25 "$CONTINUE_PROMPT"
  quit_with q
}

run_all_tests
echo "info: all passed"
