#!/usr/bin/env bash
# Suspend and resume in a real terminal. Under a job-control shell, Ctrl-Z and SIGTSTP give
# the terminal back as on exit (colours, cursor, autowrap, modes) and stop the program; fg
# brings it back in raw mode with the whole screen repainted, the typing kept. Where nothing
# could continue the program they change nothing. SIGSTOP then SIGCONT repaints too.
# Usage: suspend_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"

MENU_ROW="     MENU"
ROD_PROMPT=" Enter length or depth of rod, metres ...."
ROD_LENGTH_ROW="           L.  Length or depth of rod = 2.0 metres"
PAGE_MENU_PROMPT=" M(enu) or Q(uit program) ...."
PIDFILE_NAME=soilohms.pid

# The text and the colours of every row.
screen_with_colours() {
  local row
  screen_text
  for row in {1..25}; do row_colours "$row"; done
}

_screen_is() {
  [[ $(screen_with_colours) == "$1" ]]
}

# The first row that reads TEXT exactly (trailing blanks ignored).
row_reading() {
  local row
  for row in {1..25}; do
    _row_reads "$row" "$1" && echo "$row" && return 0
  done
  return 1
}

_has_row_reading() {
  row_reading "$1" >/dev/null
}

# Starts the program at the one-rod screen with "1.5" typed, and notes its screen.
open_one_rod_screen_with_typing() {
  wait_for_row 7 "$MENU_ROW"
  send_keys d
  type_text 1.5
  wait_for_row 25 "$ROD_PROMPT    1.5"
  SCREEN=$(screen_with_colours)
}

# After the program has come back: the screen as before, and the keys go straight to it.
# Escape erases the typed "1.5" (in cooked mode it would echo as ^[), then a whole entry.
expect_program_back_as_it_was() {
  wait_until "the screen as it was before" _screen_is "$SCREEN"
  send_keys Escape
  wait_for_row 25 "$ROD_PROMPT"
  type_text $'2\r16\r50\r'
  wait_for_row 17 "$ROD_LENGTH_ROW"
}

# An interactive bash with job control in the pane.
start_shell() {
  start_program --bare env HISTFILE= PS1='$ ' bash --norc --noprofile -i
  wait_for_row 1 '$'
}

shell_line() {
  type_text "$1"
  send_keys Enter
}

# Runs the program from the shell, its process id in a file.
run_from_shell() {
  rm -f "$HARNESS_DIR"/{before,after,status,$PIDFILE_NAME}
  shell_line "stty -g >$HARNESS_DIR/before"
  wait_until "the modes before the program" test -s "$HARNESS_DIR/before"
  shell_line "(echo \$BASHPID >$HARNESS_DIR/$PIDFILE_NAME; exec $SOILOHMS)"
  wait_until "the program's process id" test -s "$HARNESS_DIR/$PIDFILE_NAME"
}

suspend_by_ctrl_z() {
  send_keys C-z
}

suspend_by_sigtstp() {
  kill -s TSTP "$(<"$HARNESS_DIR/$PIDFILE_NAME")"
}

# While suspended the shell's own output is in default colours with autowrap on: 90 zeros
# take a row and a part, and the cursor shows.
expect_terminal_given_back() {
  local row
  expect_eq "$(tmux_ display -p -t "$HARNESS_SESSION" '#{cursor_flag}')" 1 "cursor shown while suspended"
  shell_line "printf '%090d\n' 0"
  wait_until "90 zeros on the screen" _has_row_reading "$(printf '%080d' 0)"
  row=$(row_reading "$(printf '%080d' 0)")
  expect_eq "$(row_text $((row + 1)) | sed 's/ *$//')" "0000000000" "the row after 80 zeros (autowrap)"
  expect_eq "$(cell_colours 1 "$row")" "39/49" "colours of the shell's output while suspended"
}

# How | function that suspends the program
SUSPEND_CASES=(
  "Ctrl-Z typed|suspend_by_ctrl_z"
  "SIGTSTP from outside|suspend_by_sigtstp"
)

# Ctrl-Z is one of the keys that still act while the terminal is too small.
# How | function that suspends the program | terminal size meanwhile
JOB_CONTROL_CASES=(
  "${SUSPEND_CASES[0]}|80 25"
  "${SUSPEND_CASES[1]}|80 25"
  "Ctrl-Z typed at the notice of a terminal too small|suspend_by_ctrl_z|60 20"
)

test_under_a_job_control_shell_suspend_gives_the_terminal_back_and_fg_resumes() {
  local entry how suspend size
  for entry in "${JOB_CONTROL_CASES[@]}"; do
    IFS='|' read -r how suspend size <<<"$entry"
    echo "#   $how, then fg"
    start_shell
    run_from_shell
    open_one_rod_screen_with_typing
    if [[ $size != "80 25" ]]; then
      # Word splitting gives the width and the height.
      # shellcheck disable=SC2086
      resize_terminal $size
      wait_for_row 1 "Terminal too small:"
    fi
    "$suspend"
    wait_for_screen_text "Stopped"
    resize_terminal 80 25
    expect_terminal_given_back
    shell_line fg
    expect_program_back_as_it_was
    send_keys q
    wait_for_row 1 '$'
    shell_line "echo \$? >$HARNESS_DIR/status; stty -g >$HARNESS_DIR/after"
    wait_until "the modes after the program" test -s "$HARNESS_DIR/after"
    expect_eq "$(<"$HARNESS_DIR/status")" 0 "exit status after q"
    expect_eq "$(<"$HARNESS_DIR/after")" "$(<"$HARNESS_DIR/before")" "stty -g"
  done
}

_gone() {
  [[ ! -e /proc/$1 ]] || [[ $(awk '{ print $3 }' "/proc/$1/stat") == Z ]]
}

# The shell reports how a job ended at its next `jobs` once it has collected the job, which
# under load can come after the process is gone: `jobs` is asked again every second.
_JOBS_ASKED=0
_job_end_reported() {
  _screen_has "$1" && return 0
  if ((SECONDS > _JOBS_ASKED)); then
    _JOBS_ASKED=$SECONDS
    shell_line jobs
  fi
  return 1
}

# A stopped or background program ends on a terminating signal: kill sends it with a
# SIGCONT, and the program must not take the terminal again from the background (where it
# would stop once more, on SIGTTOU, the signal still pending). Started with &, it stops
# until brought to the foreground, and fg brings it up.
# How it is put in the background | the signal | how the shell reports the end
BACKGROUND_CASES=(
  "suspend_by_ctrl_z|TERM|Terminated"
  "suspend_by_ctrl_z|HUP|Hangup"
  "started with &|TERM|Terminated"
)

test_a_stopped_or_background_program_ends_on_a_terminating_signal() {
  local entry how signal status pid
  for entry in "${BACKGROUND_CASES[@]}"; do
    IFS='|' read -r how signal status <<<"$entry"
    echo "#   $how, then kill -$signal %1"
    start_shell
    rm -f "$HARNESS_DIR"/{status,$PIDFILE_NAME}
    if [[ $how == "started with &" ]]; then
      shell_line "(echo \$BASHPID >$HARNESS_DIR/$PIDFILE_NAME; exec $SOILOHMS) &"
    else
      run_from_shell
      wait_for_row 7 "$MENU_ROW"
      "$how"
    fi
    wait_until "the program's process id" test -s "$HARNESS_DIR/$PIDFILE_NAME"
    pid=$(<"$HARNESS_DIR/$PIDFILE_NAME")
    wait_until "the program to stop" _stopped "$pid"
    shell_line "kill -$signal %1"
    wait_until "the program to be gone" _gone "$pid"
    _JOBS_ASKED=0
    wait_until "the shell to report \"$status\"" _job_end_reported "$status"
    ! screen_text | grep -q "tty output" || fail "stopped again on its output: $(screen_text)"
  done
  echo "#   started with &, then fg"
  start_shell
  rm -f "$HARNESS_DIR/$PIDFILE_NAME"
  shell_line "(echo \$BASHPID >$HARNESS_DIR/$PIDFILE_NAME; exec $SOILOHMS) &"
  wait_until "the program's process id" test -s "$HARNESS_DIR/$PIDFILE_NAME"
  wait_until "the program to stop" _stopped "$(<"$HARNESS_DIR/$PIDFILE_NAME")"
  shell_line fg
  wait_for_row 7 "$MENU_ROW"
  send_keys q
  wait_for_row 1 '$'
}

# Under the runner, a shell without job control, the program's process group is orphaned.
test_where_nothing_could_continue_the_program_suspend_changes_nothing() {
  local entry how suspend bytes=$HARNESS_DIR/bytes
  for entry in "${SUSPEND_CASES[@]}"; do
    IFS='|' read -r how suspend <<<"$entry"
    echo "#   $how"
    start_program
    program_pid >"$HARNESS_DIR/$PIDFILE_NAME"
    wait_for_row 7 "$MENU_ROW"
    rm -f "$bytes"
    tmux_ pipe-pane -t "$HARNESS_SESSION" "cat >'$bytes'" || fail "tmux cannot record the pane"
    "$suspend"
    send_keys b
    wait_for_row 25 "$PAGE_MENU_PROMPT"
    wait_until "the page's bytes" grep -qF "M(enu) or Q(uit" "$bytes"
    ! grep -qF $'\e[?7h' "$bytes" || fail "the terminal was given back: autowrap was turned on"
    send_keys q
    wait_for_exit
    expect_exit_status 0
    expect_terminal_modes_restored
  done
}

_stopped() {
  [[ $(awk '{ print $3 }' "/proc/$1/stat") == T ]]
}

test_sigstop_then_sigcont_takes_the_terminal_again_and_repaints() {
  local pid tty
  start_program
  pid=$(program_pid)
  open_one_rod_screen_with_typing
  kill -s STOP "$pid"
  wait_until "the program to stop" _stopped "$pid"
  # What a shell does meanwhile: takes the terminal in its own modes and writes on it.
  tty=$(tmux_ display -p -t "$HARNESS_SESSION" '#{pane_tty}')
  stty -F "$tty" "$(<"$HARNESS_DIR/stty_before")"
  printf 'stale text\r\n' >"$tty"
  wait_for_screen_text "stale text"
  kill -s CONT "$pid"
  expect_program_back_as_it_was
  send_keys q
  wait_for_exit
  expect_exit_status 0
  expect_terminal_modes_restored
}

run_all_tests
echo "suspend: all passed"
