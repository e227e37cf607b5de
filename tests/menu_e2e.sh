#!/usr/bin/env bash
# The program in a real terminal: the menu, the keys it ignores, and every way out
# leaving the terminal as it was. Usage: menu_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"

BANNER_START=" Program Name: SOILOHMS.exe"
TITLE="  MEASUREMENT OF SOIL RESISTIVITY & CALCULATION OF EARTH ELECTRODE RESISTANCE"
PROMPT=" Select from above menu  A to J         or Q(uit program) ...."
ITEMS=(
  " A.  Simple methods of measuring resistance between electrodes."
  " B.  Typical soil characteristics of various terrains."
  " C.  Resistivities of various materials."
  " D.  Calculate soil resistivity when resistance of one rod is known."
  " E.  The 4-rod (Wenner) method of measuring soil resistivity."
  " F.  The 3-rod method of measuring soil resistivity."
  " G.  Resistance of buried plates and surface mats."
  " H.  Resistance of 1 rod, and arrays of 2, 3, 4 rods in parallel."
  " I.  Resistance of a system of shallow-buried radial wires."
  " J.  Note on behaviour of earth electrodes at radio frequencies."
)
# SGR text/background: light green 92, yellow 93, light cyan 96, black 30, light grey 37;
# blue 44, green 42, red 41, black 40.
BAND="1-80:92/44"
DATA="1-80:96/44"
ITEM="1-3:30/42 4-80:96/44"
PROMPT_COLOURS="1-24:92/41 25-32:30/42 33-80:92/41"
CLEARED="1-80:37/40"

wait_for_menu() {
  wait_for_row 25 "$PROMPT"
}

expect_row() {
  expect_eq "$(row_text "$1" | sed 's/ *$//')" "$2" "text of row $1"
}

expect_row_colours() {
  expect_eq "$(row_colours "$1")" "$2" "colours of row $1"
}

expect_menu() {
  expect_eq "$(row_text 2 | cut -c1-27)" "$BANNER_START" "banner on row 2"
  expect_row 5 "$TITLE"
  expect_row 7 "     MENU"
  for i in "${!ITEMS[@]}"; do expect_row $((9 + i)) "${ITEMS[i]}"; done
  for row in 1 3 4 6 8 19 20 21 22 23 24; do expect_row "$row" ""; done
  for row in 1 2 3; do expect_row_colours "$row" "$BAND"; done
  expect_row_colours 5 "1-77:93/44 78-80:96/44"
  for row in 4 6 7 8 {19..24}; do expect_row_colours "$row" "$DATA"; done
  for row in {9..18}; do expect_row_colours "$row" "$ITEM"; done
}

expect_menu_on_screen() {
  expect_menu
  expect_row 25 "$PROMPT"
  expect_row_colours 25 "$PROMPT_COLOURS"
  expect_eq "$(cursor_position)" "66,25" "cursor after the prompt"
}

# Rows 1 to 24 with their colours, to compare before and after.
body_snapshot() {
  rows_snapshot 1 24
}

# The text and the colours of rows FIRST to LAST.
rows_snapshot() {
  screen_text | sed -n "$1,$2p"
  for ((row = $1; row <= $2; row++)); do row_colours "$row"; done
}

pane_modes() {
  stty -a -F "$(tmux_ display -p -t "$HARNESS_SESSION" '#{pane_tty}')"
}

test_menu_rows_and_colours_with_term_unset() {
  start_program env -u TERM "$SOILOHMS"
  wait_for_menu
  expect_menu_on_screen
  local modes
  modes=$(pane_modes)
  for flag in -icanon -echo -isig -ixon -icrnl; do
    [[ " ${modes//$'\n'/ } " == *" $flag "* ]] || fail "terminal not in raw mode: no $flag"
  done
}

test_q_clears_the_screen_and_ends_with_0() {
  start_program
  wait_for_menu
  send_keys q
  wait_for_exit
  expect_exit_status 0
  for row in {1..25}; do
    expect_row "$row" ""
    expect_row_colours "$row" "$CLEARED"
  done
  expect_eq "$(cursor_position)" "1,1" "cursor after quitting"
  expect_terminal_modes_restored
}

test_upper_case_q_quits_too() {
  start_program
  wait_for_menu
  send_keys Q
  wait_for_exit
  expect_exit_status 0
}

# F2 arrives as ESC O Q: taken apart, its Q would quit. Up taken apart would open item A,
# which would still be on the screen at the Ctrl-C.
test_keys_outside_the_menu_change_nothing() {
  start_program
  wait_for_menu
  local before
  before=$(rows_snapshot 2 24)
  send_keys K 1 Enter Escape Up F1 F2 Down Home PageUp BSpace Tab
  type_text "k9 !"
  send_keys C-c
  wait_for_exit
  expect_exit_status 255
  # "^C" stays after the prompt, and the line end the program ends with scrolls the screen
  # up by a row once the terminal is given back: the shell's next output starts below it.
  expect_eq "$(rows_snapshot 1 23)" "$before" "rows 2-24 after ignored keys, a row higher"
  expect_row 24 " Select from above menu  A to J         or Q(uit program) ....   ^C"
  expect_eq "$(cursor_position)" "1,25" "cursor after Ctrl-C"
  expect_terminal_modes_restored
}

CONTINUE_PROMPT=" C(ontinue) or Q(uit program) ...."
PAGE_MENU_PROMPT=" M(enu) or Q(uit program) ...."

_row_reads_one_of() {
  local text
  text=$(row_text "$1" | sed 's/ *$//')
  shift
  for wanted; do [[ $text == "$wanted" ]] && return 0; done
  return 1
}

# Pages through an information screen and back to the menu with M.
leave_information_screen() {
  wait_until "a page prompt" _row_reads_one_of 25 "$CONTINUE_PROMPT" "$PAGE_MENU_PROMPT"
  if [[ $(row_text 25) == "$CONTINUE_PROMPT"* ]]; then
    send_keys C
    wait_for_row 25 "$PAGE_MENU_PROMPT"
  fi
  send_keys M
  wait_for_menu
}

test_menu_letters_open_their_screens_and_come_back() {
  start_program
  wait_for_menu
  local before
  before=$(body_snapshot)
  for letter in a B c E j; do
    send_keys "$letter"
    leave_information_screen
  done
  send_keys d
  wait_for_row 2 "      CALCULATION OF SOIL RESISTIVITY WHEN RESISTANCE OF ONE ROD IS KNOWN"
  # An arrow inside a number neither erases it nor inserts "[A".
  type_text 1
  send_keys Up Left
  type_text $'.5\r16\r50\r'
  wait_for_row 25 " Change L(ength), D(iameter), R(esistance)        or M(enu), Q(uit) ...."
  expect_row 23 "               Soil resistivity in vicinity of rod = 79.5 ohm-metres"
  send_keys m
  wait_for_menu
  expect_eq "$(body_snapshot)" "$before" "the menu after coming back"
  expect_menu_on_screen
}

test_signals_from_outside_restore_the_terminal() {
  for signal in TERM HUP INT QUIT; do
    start_program
    wait_for_menu
    kill -s "$signal" "$(program_pid)"
    wait_for_exit
    expect_exit_signal "$signal"
    expect_terminal_modes_restored
    expect_row 7 "     MENU"
  done
  start_program --bare
  wait_for_menu
  kill -s TERM "$(program_pid)"
  wait_for_exit
  expect_eq "$EXIT_SIGNAL" 15 "the program itself ended by SIGTERM"
}

test_end_of_input_ends_with_255() {
  start_program sh -c 'printf k | "$0"' "$SOILOHMS"
  wait_for_exit
  expect_exit_status 255
  expect_row 7 "     MENU"
  expect_terminal_modes_restored
}

process_gone() {
  [[ ! -e /proc/$1/stat ]] || [[ $(cut -d' ' -f3 "/proc/$1/stat") == Z ]]
}

test_program_ends_when_the_terminal_goes_away() {
  start_program --bare
  wait_for_menu
  local pid
  pid=$(program_pid)
  tmux_ kill-server
  _harness_poll "the program to end with its terminal" process_gone "$pid"
}

test_too_small_terminal_shows_a_notice_until_resized() {
  start_program -s 60x20
  wait_for_row 1 "Terminal too small:"
  expect_row 2 "needs 80 x 25,"
  expect_row 3 "has 60 x 20."
  resize_terminal 80 25
  wait_for_menu
  expect_menu_on_screen
  resize_terminal 80 24
  wait_for_row 3 "has 80 x 24."
  resize_terminal 80 25
  wait_for_menu
  expect_menu_on_screen
  send_keys q
  wait_for_exit
  expect_exit_status 0
  expect_terminal_modes_restored
}

test_larger_terminal_shows_the_screen_top_left() {
  start_program -s 100x30
  wait_for_menu
  expect_menu
  for row in {1..25}; do expect_eq "$(row_text "$row" | cut -c81- | tr -d ' ')" "" "row $row past column 80"; done
  for row in {26..30}; do expect_row "$row" ""; done
}

test_keys_from_a_pipe_or_file() {
  local status out=$HARNESS_DIR/out
  printf q | timeout 10 "$SOILOHMS" >"$out"
  status=$?
  expect_eq "$status" 0 "status of printf q | soilohms"
  [[ $(<"$out") == *$'\e[0m\e[?25h\e[?7h' ]] || fail "output does not end with the reset"
  SECONDS=0
  timeout 5 "$SOILOHMS" </dev/null >"$out"
  status=$?
  expect_eq "$status" 255 "status of soilohms </dev/null"
  ((SECONDS <= 2)) || fail "soilohms </dev/null took $SECONDS s"
  local output first_frame
  output=$(<"$out")
  first_frame=${output%%$'\e[?25h'*}
  ((${#first_frame} < 3000)) || fail "first frame of the menu is ${#first_frame} bytes"
  [[ $(LC_ALL=C tr -d '\033\r\n\040-\176' <"$out" | wc -c) == 0 ]] ||
    fail "output holds control bytes other than ESC, CR and LF"
}

run_all_tests
echo "menu: all passed"
