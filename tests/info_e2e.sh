#!/usr/bin/env bash
# The information screens in a real terminal: pages, continue, menu and quit keys.
set -o pipefail
source "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"

MENU_ROW="     MENU"
CONTINUE_PROMPT=" C(ontinue) or Q(uit program) ...."
MENU_PROMPT=" M(enu) or Q(uit program) ...."

open_from_menu() {
  start_program
  wait_for_row 7 "$MENU_ROW"
  send_keys "$1"
}

# A: page 1, M ignored, C to page 2, M back to the menu.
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

# B: the terrain table, then Q.
send_keys b
wait_for_row 2 "        TYPE OF TERRAIN              RESISTIVITY Ohm-metres    PERMITTIVITY"
wait_for_row 4 " Freshwater lakes, unpolluted                       1000             80"
wait_for_row 15 " Sand deserts, arid, no vegetation              > 20,000              3"
send_keys q
wait_for_exit
expect_exit_status 0
expect_terminal_modes_restored

# C: the material table, then Q.
open_from_menu c
wait_for_row 2 "          MATERIAL          RESISTIVITY ohm-metres at 20 C"
wait_for_row 4 "       Silver                  1.63 x 10^-8"
wait_for_row 18 "       Sea water               0.22"
wait_for_row 19 ""
send_keys Q
wait_for_exit
expect_exit_status 0

# E: the four-rod note and back.
open_from_menu e
wait_for_row 2 "     THE 4-ROD (VENNER) FUNDAMENTAL METHOD OF DETERMINING SOIL RESISTIVITY"
wait_for_row 14 "   Soil resistivity = 2 * Pi * Spacing-in-metres * Volts / Amps  ohm-metres."
wait_for_row 25 "$MENU_PROMPT"
send_keys m
wait_for_row 7 "$MENU_ROW"

# J: both pages; the second fills all 24 rows and ends with the program's name.
send_keys j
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
send_keys q
wait_for_exit
expect_exit_status 0
echo "info: all passed"
