#!/usr/bin/env bash
# The five calculators in a real terminal: a full visit with a change and M back to the
# menu, and a run-time fault with its message and exit status.
# Usage: calculators_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"

YELLOW_ON_BLUE=93/44
CYAN_ON_BLUE=96/44
MENU_ROW="     MENU"

# Opens a calculator from the menu and answers its prompts on one line.
open_calculator() {
  start_program
  wait_for_row 7 "$MENU_ROW"
  send_keys "$1"
  wait_for_screen_text "$2"
  type_text "$3"
  send_keys Enter
}

back_to_menu() {
  send_keys m
  wait_for_row 7 "$MENU_ROW"
  wait_for_row 9 " A.  Simple methods of measuring resistance between electrodes."
}

expect_fault() {
  wait_for_exit
  expect_exit_status "$1"
  expect_terminal_modes_restored
}

# D: one rod, then R doubled, then back to the menu.
test_one_rod_result_then_r_doubled_and_back_to_the_menu() {
  open_calculator d " Enter length or depth of rod, metres ...." "1.5 16 50"
  wait_for_row 23 "               Soil resistivity in vicinity of rod = 79.5 ohm-metres"
  expect_eq "$(cell_colours 54 23)" "$YELLOW_ON_BLUE" "one-rod result colour"
  expect_eq "$(row_text 17 | sed 's/ *$//')" "           L.  Length or depth of rod = 1.5 metres" "length echo"
  send_keys r
  wait_for_screen_text " Enter measured resistance of rod to earth, ohms ...."
  type_text 100
  send_keys Enter
  wait_for_row 23 "               Soil resistivity in vicinity of rod = 159.0 ohm-metres"
  back_to_menu
  send_keys q
  expect_fault 0
}

# D with a zero diameter: division by zero before the result line.
test_one_rod_with_a_zero_diameter_faults_before_the_result() {
  open_calculator d " Enter length or depth of rod, metres ...." "1.5 0 50"
  expect_fault 200
  wait_for_screen_text "           R.  Resistance of rod = 50.0 ohms     Runtime error 200 at "
  [[ $(row_text 23) == *[!\ ]* ]] && fail "the result line was written"
}

# F: the three-rod example, then Z = 250.
test_three_rod_example_then_z_changed() {
  open_calculator f " Enter length of rod, metres ...." "2 16 0.6 95 120 135"
  wait_for_row 20 "       Rod A = 39.7 ohms    Rod B = 54.7 ohms    Rod C = 79.7 ohms"
  wait_for_row 22 "       Soil resistivity averaged over the site = 117.3 ohm-metres"
  expect_eq "$(cell_colours 50 22)" "$CYAN_ON_BLUE" "site resistivity value colour"
  expect_eq "$(cell_colours 8 22)" "$YELLOW_ON_BLUE" "site resistivity label colour"
  send_keys z
  type_text 250
  send_keys Enter
  wait_for_row 20 "       Rod A = -17.8 ohms    Rod B = 112.2 ohms    Rod C = 137.2 ohms"
  wait_for_row 22 "       Soil resistivity averaged over the site = 156.1 ohm-metres"
  back_to_menu
  send_keys q
  expect_fault 0
}

# F with a zero diameter: the rods line stands, then the fault.
test_three_rods_with_a_zero_diameter_fault_after_the_rods_line() {
  open_calculator f " Enter length of rod, metres ...." "2 0 0.6 95 120 135"
  expect_fault 200
  wait_for_screen_text "Rod C = 79.7 ohms"
  [[ $(row_text 21) == "me error 200 at "* ]] || fail "fault message does not continue on row 21"
}

# G: plates, the side changed and back to the menu; then again with S = 0, which faults
# with the first label written and the message in place of its value.
test_plates_with_the_side_changed_then_a_zero_side_faults() {
  open_calculator g " Enter resistivity of soil, ohm-metres ...." "100 0.5"
  wait_for_row 16 "       Square plate or mat, laid on surface of soil = 112.8 ohms"
  wait_for_row 18 "       Square plate buried, vertical, with top edge at surface = 78.2 ohms"
  wait_for_row 20 "       Square plate very deeply buried, any orientation = 56.4 ohms"
  expect_eq "$(cell_colours 55 16)" "$YELLOW_ON_BLUE" "plate value colour"
  expect_eq "$(cell_colours 8 16)" "$CYAN_ON_BLUE" "plate label colour"
  send_keys s
  type_text 1
  send_keys Enter
  wait_for_row 16 "       Square plate or mat, laid on surface of soil = 56.4 ohms"
  back_to_menu
  send_keys g
  wait_for_screen_text " Enter resistivity of soil, ohm-metres ...."
  type_text "100 0"
  send_keys Enter
  expect_fault 200
  [[ $(row_text 16) == "       Square plate or mat, laid on surface of soil = Runtime error 200 at "* ]] ||
    fail "plate fault message not after the first label"
}

# H: rods in parallel, the spacing changed to 8 and back to the menu; then again with a
# diameter of 2000 mm, which faults after the one-rod label.
test_rods_in_parallel_with_the_spacing_changed_then_a_fault() {
  open_calculator h " Enter resistivity of soil, ohm-metres ...." "100 2 16 4"
  wait_for_row 16 "       Resistance of ONE isolated rod = 49.5 ohms"
  wait_for_row 18 "       Resistance of TWO rods in parallel = 26.5 ohms"
  wait_for_row 20 "       Resistance of THREE rods in parallel = 18.9 ohms"
  wait_for_row 22 "       Resistance of FOUR rods in parallel = 14.9 ohms"
  send_keys s
  type_text 8
  send_keys Enter
  wait_for_row 18 "       Resistance of TWO rods in parallel = 25.7 ohms"
  wait_for_row 20 "       Resistance of THREE rods in parallel = 17.8 ohms"
  wait_for_row 22 "       Resistance of FOUR rods in parallel = 13.7 ohms"
  back_to_menu
  send_keys h
  wait_for_screen_text " Enter resistivity of soil, ohm-metres ...."
  type_text "100 1 2000 4"
  send_keys Enter
  expect_fault 200
  wait_for_screen_text "Resistance of ONE isolated rod = "
}

# I: radial wires, resistivity changed, Q from the screen.
test_radial_wires_with_the_resistivity_changed_then_q() {
  open_calculator i " Enter resistivity of soil, ohm-metres ...." "100 10 2 100"
  wait_for_row 16 "Ohms     19.9     11.2      8.3      6.8      6.0      5.4      5.0      4.7"
  wait_for_row 20 "Ohms      4.2      3.4      3.1      2.9      2.8      2.8      2.7      2.7"
  wait_for_row 23 "     For comparison, resistance of a surface disk of same radius = 2.5 ohms"
  expect_eq "$(cell_colours 13 16)" "$YELLOW_ON_BLUE" "radial value colour"
  send_keys r
  type_text 1000
  send_keys Enter
  wait_for_row 23 "     For comparison, resistance of a surface disk of same radius = 25.0 ohms"
  send_keys q
  expect_fault 0
}

# I with no resistivity: both headers, no value, the fault where the first value goes.
test_radial_wires_without_resistivity_fault_at_the_first_value() {
  open_calculator i " Enter resistivity of soil, ohm-metres ...." "0 10 2 100"
  expect_fault 200
  wait_for_row 15 "Radials   1        2        3        4        5        6        7        8"
  [[ $(row_text 16) == "    Runtime error 200 at "* ]] || fail "radial fault not at the first value"
}

run_all_tests
echo "calculators: all passed"
