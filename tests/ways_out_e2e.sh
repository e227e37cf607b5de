#!/usr/bin/env bash
# Every way out of the program in a real terminal: Q from each screen, each run-time
# fault, Ctrl-C, the end of input and every signal from outside that ends a process. Each
# leaves the terminal modes as they were and ends with its own status or signal; after a
# fault, what the shell writes next starts on a line of its own below the message.
# Usage: ways_out_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"

MENU_ROW="     MENU"
CONTINUE_PROMPT=" C(ontinue) or Q(uit program) ...."
PAGE_MENU_PROMPT=" M(enu) or Q(uit program) ...."
ONE_ROD_KEYS=" Change L(ength), D(iameter), R(esistance)        or M(enu), Q(uit) ...."
THREE_ROD_KEYS=" L(en), D(ia), T(est Leads), X(AB), Y(AC), Z(BC)   M(enu), Q(uit) .."
PLATE_KEYS=" Change R(esistivity) or S(ide),          or M(enu), Q(uit) ...."
PARALLEL_KEYS=" R(esistivity), L(ength), D(iameter), S(pacing),   or M(enu), Q(uit) ...."
RADIAL_KEYS=" R(resistivity), L(ength), D(iameter), U(depth),   or M(enu), Q(uit) ...."
# Light grey on black, as SGR text/background codes.
CLEARED="1-80:37/40"

# Starts the program, waits for the menu, picks a screen and types TEXT there.
open_screen() {
  start_program
  wait_for_row 7 "$MENU_ROW"
  send_keys "$1"
  [[ -z $2 ]] || type_text "$2"
}

# The 25 rows joined into one line of 25 x 80 characters, so that text which runs on
# from one row into the next reads as one piece.
screen_stream() {
  screen_text | while IFS= read -r row; do printf '%-80s' "$row"; done
}

trimmed() {
  printf '%s' "${1%"${1##*[! ]}"}"
}

expect_cleared_screen() {
  local row
  for row in {1..25}; do
    expect_eq "$(row_text "$row" | tr -d ' ')" "" "text of row $row after quitting"
    expect_eq "$(row_colours "$row")" "$CLEARED" "colours of row $row after quitting"
  done
  expect_eq "$(cursor_position)" "1,1" "cursor after quitting"
}

# Screen | menu letter | keys typed there (C turns a page) | row 25 while it waits | quit key
QUIT_CASES=(
  "A, page 1|a||$CONTINUE_PROMPT|q"
  "A, page 2|a|c|$PAGE_MENU_PROMPT|Q"
  "B|b||$PAGE_MENU_PROMPT|q"
  "C|c||$PAGE_MENU_PROMPT|Q"
  "D|d|1.5 16 50"$'\r'"|$ONE_ROD_KEYS|q"
  "E|e||$PAGE_MENU_PROMPT|Q"
  "F|f|2 16 0.6 95 120 135"$'\r'"|$THREE_ROD_KEYS|q"
  "G|g|100 0.5"$'\r'"|$PLATE_KEYS|Q"
  "H|h|100 2 16 4"$'\r'"|$PARALLEL_KEYS|q"
  "I|i|100 10 2 100"$'\r'"|$RADIAL_KEYS|Q"
  "J, page 1|j||$CONTINUE_PROMPT|Q"
  "J, page 2|j|c|$PAGE_MENU_PROMPT|q"
)

test_quit_from_every_screen_clears_it_and_ends_with_0() {
  local entry screen letter text prompt key
  for entry in "${QUIT_CASES[@]}"; do
    IFS='|' read -r screen letter text prompt key <<<"$entry"
    echo "#   $key on screen $screen"
    open_screen "$letter" "$text"
    wait_for_row 25 "$prompt"
    send_keys "$key"
    wait_for_exit
    expect_exit_status 0
    expect_cleared_screen
    expect_terminal_modes_restored
  done
}

# The fault message starts at a known cell: where the cursor stands when the failing
# operation runs. A typed line ends with a line end, which blanks the one-row prompt line,
# so a fault in reading the number stands at column 1 of row 25; there the screen keeps no
# line end after it, so the one that ends its line once the terminal is given back scrolls
# it up to row 24. Elsewhere the screen ends its line: the cursor is left at the start of
# the next row, or of the one after where the message reaches column 80 and wraps.
# What | menu letter | keys typed | fault | row | column of the message once ended | cursor row
FAULT_CASES=(
  "letters for a number|d|abc"$'\r'"|106|24|1|25"
  "a second point|f|2"$'\r'"16"$'\r'"1.2.3"$'\r'"|106|24|1|25"
  "a value beyond the range|i|100"$'\r'"10"$'\r'"2"$'\r'"1e400"$'\r'"|106|24|1|25"
  "one rod of no length: ln 1 = 0 divides|d|0 16 50"$'\r'"|200|21|50|23"
  "three rods of no length: 0 / 0 after the rods line|f|0 16 0.6 95 120 135"$'\r'"|200|20|76|22"
  "radials at no depth: the root of D x U is 0|i|100 10 2 0"$'\r'"|200|16|5|17"
  "plate: resistivity over side beyond range|g|1e10 1e-300"$'\r'"|205|16|55|18"
  "three rods: 2000 x L / D beyond range|f|1 1e-306 0.6 95 120 135"$'\r'"|205|20|76|22"
  "radials: 0.022 x L / D / D beyond range|i|100 10 1e-200 100"$'\r'"|205|16|5|17"
  "radials of no length: ln 0|i|100 0 2 100"$'\r'"|207|16|5|17"
  "radials of negative diameter: root of D x U|i|100 10 -2 100"$'\r'"|207|16|5|17"
  "rods of negative length: ln of 2000 x L / D|h|100 -2 16 4"$'\r'"|207|16|58|18"
  "rods with L / S at -1: ln 0 after the one-rod line|h|100 2 16 -2"$'\r'"|207|16|58|18"
)

test_each_fault_shows_its_message_and_ends_with_its_number() {
  local entry what letter text fault row column cursor_row message
  for entry in "${FAULT_CASES[@]}"; do
    IFS='|' read -r what letter text fault row column cursor_row <<<"$entry"
    echo "#   $fault: $what"
    open_screen "$letter" "$text"
    wait_for_exit
    expect_exit_status "$fault"
    message=$(screen_stream | cut -c$(((row - 1) * 80 + column))-)
    [[ $message =~ ^"Runtime error $fault at "[0-9A-F]{4}:[0-9A-F]{4}\. ]] ||
      fail "no \"Runtime error $fault at XXXX:XXXX.\" at column $column of row $row"
    expect_eq "$(cursor_position)" "1,$cursor_row" "cursor after the fault"
    expect_terminal_modes_restored
  done
}

# Menu letter | keys typed | tmux keys after them | the prompt line before the "^C"
BREAK_CASES=(
  "d|1.55|BSpace| Enter length or depth of rod, metres ....    1.5"
  "i|100"$'\r'"10"$'\r'"2"$'\r'"-7e|| Enter depth of radial wires, milli-metres ....    -7e"
  "h|100 2 16 4"$'\r'"||$PARALLEL_KEYS   "
)

test_ctrl_c_ends_with_255_and_shows_caret_c_after_the_typing() {
  local entry letter text keys row
  for entry in "${BREAK_CASES[@]}"; do
    IFS='|' read -r letter text keys row <<<"$entry"
    echo "#   Ctrl-C after \"${row:0:40}...\""
    open_screen "$letter" "$text"
    # Word splitting makes a list of tmux key names.
    # shellcheck disable=SC2086
    [[ -z $keys ]] || send_keys $keys
    wait_for_row 25 "$(trimmed "$row")"
    send_keys C-c
    wait_for_exit
    expect_exit_status 255
    # The line end after "^C" scrolls the prompt line up to row 24.
    expect_eq "$(row_text 24)" "$(printf '%-80s' "$row^C")" "row 24 after Ctrl-C"
    expect_eq "$(cursor_position)" "1,25" "cursor after Ctrl-C"
    expect_terminal_modes_restored
  done
}

# Where the input ends | what feeds the program
END_OF_INPUT_CASES=(
  "at the first prompt of a calculator|printf g"
  "in the middle of a number|printf 'd1.5\r16\r5'"
  "at a later prompt of a line already ended|printf 'f2 16 0.6\r'"
  "at the keys of a calculator|printf 'i100 10 2 100\r'"
  "at a field opened again by its key|printf 'h100 2 16 4\rs'"
  "on the second page of a note|printf jc"
  "while the program waits for more|{ printf 'd1.5\r'; sleep 0.3; }"
)

test_end_of_input_in_a_screen_ends_with_255() {
  local entry where feed status out=$HARNESS_DIR/out err=$HARNESS_DIR/err
  for entry in "${END_OF_INPUT_CASES[@]}"; do
    IFS='|' read -r where feed <<<"$entry"
    echo "#   $where"
    eval "$feed" | timeout 10 "$SOILOHMS" >"$out" 2>"$err"
    status=$?
    expect_eq "$status" 255 "status at the end of input $where"
    [[ $(<"$out") == *$'\e[0m\e[?25h\e[?7h' ]] || fail "output does not end with the reset ($where)"
    [[ ! -s $err ]] || fail "standard error not empty ($where): $(<"$err")"
  done
}

test_end_of_input_in_a_terminal_leaves_its_modes() {
  start_program sh -c 'printf "f2 16\r" | "$0"' "$SOILOHMS"
  wait_for_exit
  expect_exit_status 255
  expect_eq "$(row_text 8 | sed 's/ *$//')" "   L.  Length of rod = 2.0 metres" "rod length echo"
  expect_terminal_modes_restored
}

# Signal | menu letter | keys typed | row 25 while the program waits
SIGNAL_CASES=(
  "TERM|g|100"$'\r'"| Enter length of side of square plate or mat, metres ...."
  "HUP|d|1.5"$'\r'"16"$'\r'"5| Enter measured resistance of rod to earth, ohms ....    5"
  "TERM|i|100 10 2 100"$'\r'"|$RADIAL_KEYS"
  "HUP|f|2 16 0.6 95 120 135"$'\r'"|$THREE_ROD_KEYS"
)

test_signals_in_a_calculator_end_by_that_signal() {
  local entry signal letter text prompt
  for entry in "${SIGNAL_CASES[@]}"; do
    IFS='|' read -r signal letter text prompt <<<"$entry"
    echo "#   SIG$signal at \"${prompt:0:40}...\""
    open_screen "$letter" "$text"
    wait_for_row 25 "$prompt"
    kill -s "$signal" "$(program_pid)"
    wait_for_exit
    expect_exit_signal "$signal"
    expect_terminal_modes_restored
    wait_for_row 25 "$prompt"
  done
  # Without the runner tmux sees the program's own end: by the signal, not an exit status.
  start_program --bare
  wait_for_row 7 "$MENU_ROW"
  send_keys h
  type_text $'100 2 16 4\r'
  wait_for_row 25 "$PARALLEL_KEYS"
  kill -s HUP "$(program_pid)"
  wait_for_exit
  expect_eq "$EXIT_SIGNAL" "$(kill -l HUP)" "the program itself ended by SIGHUP"
}

# From signal(7): every other signal whose default action ends the process, with or
# without a core; the crash signals too, sent from outside.
ENDING_SIGNALS=(INT QUIT USR1 USR2 ALRM VTALRM PROF IO PWR STKFLT XCPU XFSZ SYS TRAP
  SEGV BUS FPE ILL ABRT RTMIN RTMIN+1 RTMAX)

test_every_signal_that_ends_the_process_restores_the_terminal_first() {
  local signal
  for signal in "${ENDING_SIGNALS[@]}"; do
    echo "#   SIG$signal at the menu"
    start_program
    wait_for_row 7 "$MENU_ROW"
    kill -s "$signal" "$(program_pid)"
    wait_for_exit
    expect_exit_signal "$signal"
    expect_terminal_modes_restored
    expect_eq "$(tmux_ display -p -t "$HARNESS_SESSION" '#{wrap_flag}')" 1 "autowrap after SIG$signal"
  done
}

# ROW begins with TEXT: the shell writes over what the screen left there.
row_starts_with() {
  [[ $(row_text "$1") == "$2"* ]]
}

# An interactive shell in the pane runs the program, then says its status.
start_shell_running_the_program() {
  start_program --bare env HISTFILE= PS1='$ ' bash --norc --noprofile -i
  wait_for_row 1 '$'
  type_text "$SOILOHMS; echo rc=\$?"
  send_keys Enter
  wait_for_row 7 "$MENU_ROW"
}

# What the shell writes next starts a row of its own, where the cursor was left below the
# message (as above); the shell's "rc=" line and its prompt scroll a message on the bottom
# row two rows further up.
# What | menu letter | keys typed | fault | row | column of the message | row of "rc="
SHELL_FAULT_CASES=(
  "letters for a number, on the prompt line|d|abc"$'\r'"|106|23|1|24"
  "one rod of no length, up to column 80|d|0 16 50"$'\r'"|200|21|50|23"
  "radials of negative diameter, at the first value|i|100 10 -2 100"$'\r'"|207|16|5|17"
)

test_after_a_fault_the_shells_next_line_starts_below_the_message() {
  local entry what letter text fault row column rc_row message
  for entry in "${SHELL_FAULT_CASES[@]}"; do
    IFS='|' read -r what letter text fault row column rc_row <<<"$entry"
    echo "#   $fault: $what"
    start_shell_running_the_program
    send_keys "$letter"
    type_text "$text"
    wait_until "\"rc=$fault\" at the start of row $rc_row" row_starts_with "$rc_row" "rc=$fault"
    message=$(row_text "$row" | cut -c"$column"-)
    [[ $message =~ ^"Runtime error $fault at "[0-9A-F]{4}:[0-9A-F]{4}\.\ *$ ]] ||
      fail "row $row from column $column: \"$message\", not the message alone"
    wait_until "the prompt at the start of row $((rc_row + 1))" row_starts_with $((rc_row + 1)) '$ '
  done
}

run_all_tests
echo "ways out: all passed"
