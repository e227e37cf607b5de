#!/usr/bin/env bash
# A terminal smaller than 80 x 25, in a real terminal: the keys typed at the notice that
# stands in for the screen act on nothing, whether the program started small or the
# terminal shrank under a screen; once large enough again, the screen is as it was and keys
# act. Ctrl-C still stops at once, its "^C" left below the notice. (Ctrl-Z: suspend_e2e.sh.)
# Usage: small_terminal_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"

MENU_ROW="     MENU"
MENU_PROMPT=" Select from above menu  A to J         or Q(uit program) ...."
ROD_PROMPT=" Enter length or depth of rod, metres ...."
ROD_RESULT="               Soil resistivity in vicinity of rod = 79.5 ohm-metres"
RADIAL_PROMPT=" Enter resistivity of soil, ohm-metres ...."

# Bytes the program has read so far: every key reaches it by a read.
bytes_read() {
  awk '/^rchar:/ { print $2 }' "/proc/$(program_pid)/io"
}

_has_read() {
  (($(bytes_read) >= $1))
}

# Types TEXT and waits until the program has read it, so that it meets the keys at the
# size the terminal has now.
type_and_wait_for_the_read() {
  local before
  before=$(bytes_read)
  type_text "$1"
  wait_until "the program to read \"$1\"" _has_read $((before + ${#1}))
}

# Starts at SIZE, opens a screen with the menu LETTER and TEXT typed there unless the size
# is already too small, and makes the terminal WIDTH x HEIGHT.
make_small() {
  local size=$1 letter=$2 text=$3 width=$4 height=$5
  start_program -s "$size"
  if [[ $size == 80x25 ]]; then
    wait_for_row 7 "$MENU_ROW"
    [[ -z $letter ]] || type_and_wait_for_the_read "$letter$text"
    resize_terminal "$width" "$height"
  fi
  wait_for_row 1 "Terminal too small:"
  wait_for_row 3 "has $width x $height."
}

# How it came to be small | start size | menu letter | typed at full size | small size |
# typed while small | row 25 once large again | typed then | row | what that row then reads
CASES=(
  "started small: a menu item and its numbers|60x20|||60 20|i100 10 2 0"$'\r'"|$MENU_PROMPT|d|25|$ROD_PROMPT"
  "started small: Q|79x25|||79 25|q|$MENU_PROMPT|i|25|$RADIAL_PROMPT"
  "one column short at the menu|80x25|||79 25|dq|$MENU_PROMPT|d|25|$ROD_PROMPT"
  "one row short, a number half typed|80x25|d|1.5|80 24|"$'\r'"0 50"$'\r'"|$ROD_PROMPT    1.5|"$'\r'"16 50"$'\r'"|23|$ROD_RESULT"
)

test_keys_typed_while_too_small_act_on_nothing() {
  local entry how size letter text small typed row25 after row reads
  for entry in "${CASES[@]}"; do
    IFS='|' read -r how size letter text small typed row25 after row reads <<<"$entry"
    echo "#   $how"
    # Word splitting gives the width and the height.
    # shellcheck disable=SC2086
    make_small "$size" "$letter" "$text" $small
    type_and_wait_for_the_read "$typed"
    resize_terminal 80 25
    wait_for_row 25 "$row25"
    [[ $(screen_text) != *"Terminal too small"* ]] || fail "the notice is still there"
    type_text "$after"
    wait_for_row "$row" "$reads"
    send_keys C-c
    wait_for_exit
    expect_exit_status 255
    expect_terminal_modes_restored
  done
}

# Start size | menu letter | typed at full size | small size | typed while small
BREAK_CASES=(
  "60x20|||60 20|i100"
  "80x25|d|1.5|80 20|"$'\r'"16"
)

test_ctrl_c_while_too_small_stops_at_once_with_255() {
  local entry size letter text small typed
  for entry in "${BREAK_CASES[@]}"; do
    IFS='|' read -r size letter text small typed <<<"$entry"
    echo "#   at ${small/ /x}, started at $size${letter:+ with \"$letter$text\" typed}"
    # shellcheck disable=SC2086
    make_small "$size" "$letter" "$text" $small
    type_and_wait_for_the_read "$typed"
    send_keys C-c
    wait_for_exit
    expect_exit_status 255
    # "^C" on a line of its own below the notice, and the shell's next output below that.
    expect_eq "$(row_text 4 | sed 's/ *$//')" "^C" "row 4 after Ctrl-C"
    expect_eq "$(cursor_position)" "1,5" "cursor after Ctrl-C"
    expect_terminal_modes_restored
  done
}

run_all_tests
echo "small terminal: all passed"
