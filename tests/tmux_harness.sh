# Helpers for end-to-end tests of the program in a real terminal: a detached tmux
# session of 80 x 25 on a private server. Source this file, then call harness_setup
# with the program's path. Every wait polls with a bounded timeout and, on failure,
# prints the screen.
#
#   harness_setup BINARY                 once per script; cleans up on exit
#   start_program [--bare] [-s WxH] [COMMAND...]
#                                        new terminal running COMMAND (default: the program)
#   send_keys KEY...                     tmux key names: q Enter Escape Up F1 C-c ...
#   type_text TEXT                       the characters of TEXT, literally
#   wait_for_row ROW TEXT                until ROW reads TEXT (trailing blanks ignored)
#   wait_for_screen_text TEXT            until TEXT appears anywhere on the screen
#   wait_until WHAT COMMAND...           until COMMAND succeeds; WHAT names it in the failure
#   wait_for_exit                        until the program has ended; sets EXIT_STATUS, EXIT_SIGNAL
#   expect_exit_status N / expect_exit_signal NAME (TERM, HUP, ...)
#   expect_terminal_modes_restored       `stty -g` after the program equals before it
#   row_text ROW                         the row's text with trailing blanks
#   screen_text                          all rows
#   row_colours ROW                      colour runs, e.g. "1-3:30/42 4-80:96/44" (SGR text/background;
#                                        a bold cell shows as b93/44)
#   cell_colours COLUMN ROW              e.g. "93/44"
#   cursor_position                      "COLUMN,ROW" from 1,1
#   resize_terminal WIDTH HEIGHT
#   program_pid                          process id of the program
#   expect_eq ACTUAL EXPECTED WHAT / fail MESSAGE
#   run_all_tests                        runs every function named test_*, stops at the first failure
#
# Rows and columns count from 1. HARNESS_TIMEOUT (seconds, default 10) bounds every wait.
# Wait for the program's screen before sending keys, so they reach it in raw mode.
#
# A script looks like this:
#   . "$(dirname "$0")/tmux_harness.sh"
#   harness_setup "$1"
#   test_quit() {
#     start_program
#     wait_for_row 7 "     MENU"
#     send_keys q
#     wait_for_exit
#     expect_exit_status 0
#     expect_terminal_modes_restored
#   }
#   run_all_tests

HARNESS_TIMEOUT=${HARNESS_TIMEOUT:-10}
HARNESS_SESSION=soilohms

harness_setup() {
  SOILOHMS=$(realpath "$1")
  [[ -x $SOILOHMS ]] || { echo "not a program: $1" >&2; exit 1; }
  command -v tmux >/dev/null || { echo "tmux is needed for this test" >&2; exit 1; }
  HARNESS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/soilohms-e2e.XXXXXX")
  HARNESS_SOCKET_STEM="soilohms-e2e-$$-$RANDOM"
  HARNESS_SOCKET=$HARNESS_SOCKET_STEM-0
  HARNESS_RUNS=0
  unset TMUX
  trap harness_cleanup EXIT
  _harness_write_runner
}

harness_cleanup() {
  tmux_ kill-server 2>/dev/null
  rm -rf "$HARNESS_DIR"
}

# Each program run gets a server of its own, so no run waits for the last one to go.
_harness_next_server() {
  tmux_ kill-server 2>/dev/null
  HARNESS_RUNS=$((HARNESS_RUNS + 1))
  HARNESS_SOCKET=$HARNESS_SOCKET_STEM-$HARNESS_RUNS
}

tmux_() {
  tmux -L "$HARNESS_SOCKET" -f /dev/null "$@"
}

# The pane runs this runner: it notes the terminal modes before and after the program,
# and ends with the program's exit status (128 + n after signal n, as bash reports it).
# Its own messages go to a log, so the screen shows only what the program wrote.
_harness_write_runner() {
  cat >"$HARNESS_DIR/runner" <<'RUNNER'
dir=$1
shift
exec 3>&2 2>"$dir/runner.log"
ulimit -c 0
stty -g >"$dir/stty_before"
(
  echo "$BASHPID" >"$dir/pid"
  exec "$@"
) 2>&3 3>&-
status=$?
stty -g >"$dir/stty_after.part" && mv "$dir/stty_after.part" "$dir/stty_after"
exit "$status"
RUNNER
}

# start_program [--bare] [-s WIDTHxHEIGHT] [COMMAND...]
# --bare runs COMMAND as the pane's own process, without the runner: tmux then reports
# a death by signal as such, but the terminal modes are not recorded.
start_program() {
  local size=80x25 bare=
  while [[ $1 == -s || $1 == --bare ]]; do
    if [[ $1 == --bare ]]; then
      bare=1
      shift
    else
      size=$2
      shift 2
    fi
  done
  (($# > 0)) || set -- "$SOILOHMS"
  [[ -n $bare ]] || set -- bash "$HARNESS_DIR/runner" "$HARNESS_DIR" "$@"
  _harness_next_server
  rm -f "$HARNESS_DIR"/{pid,stty_before,stty_after}
  EXIT_STATUS= EXIT_SIGNAL=
  tmux_ start-server \; set -g remain-on-exit on \; set -g remain-on-exit-format "" \
    \; set -g default-terminal screen \
    \; new-session -d -s "$HARNESS_SESSION" -x "${size%x*}" -y "${size#*x}" "$@" ||
    fail "tmux could not start the program"
  if [[ -n $bare ]]; then
    tmux_ display -p -t "$HARNESS_SESSION" '#{pane_pid}' >"$HARNESS_DIR/pid"
  else
    _harness_poll "the program to start" test -s "$HARNESS_DIR/pid"
  fi
}

program_pid() {
  cat "$HARNESS_DIR/pid"
}

send_keys() {
  tmux_ send-keys -t "$HARNESS_SESSION" "$@"
}

type_text() {
  tmux_ send-keys -t "$HARNESS_SESSION" -l -- "$1"
}

resize_terminal() {
  tmux_ resize-window -t "$HARNESS_SESSION" -x "$1" -y "$2"
}

_harness_capture() {
  tmux_ capture-pane -p -N "$@" -t "$HARNESS_SESSION"
}

screen_text() {
  _harness_capture
}

row_text() {
  _harness_capture | sed -n "$1p"
}

_row_trimmed() {
  local text
  text=$(row_text "$1")
  printf '%s' "${text%"${text##*[! ]}"}"
}

# Colours of every cell from the screen with its SGR sequences; tmux carries colours
# from one row to the next, so the whole screen is read.
_harness_cell_colours() {
  _harness_capture -e | awk -v mode="$1" -v wanted="$2" '
    function sgr(params,   p, n, k, v) {
      n = split(params, p, ";")
      if (n == 0) { fg = 39; bg = 49; bold = "" }
      for (k = 1; k <= n; k++) {
        v = p[k] + 0
        if (v == 0) { fg = 39; bg = 49; bold = "" }
        else if (v == 1) bold = "b"
        else if (v == 22) bold = ""
        else if (v == 38 || v == 48) k += (p[k + 1] == 5 ? 2 : 4)
        else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97) || v == 39) fg = v
        else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107) || v == 49) bg = v
      }
    }
    BEGIN { fg = 39; bg = 49; bold = "" }
    {
      line = $0; n = length(line); columns = 0; i = 1
      while (i <= n) {
        if (substr(line, i, 2) == "\033[") {
          j = i + 2
          while (j <= n && substr(line, j, 1) !~ /[@-~]/) j++
          if (substr(line, j, 1) == "m") sgr(substr(line, i + 2, j - i - 2))
          i = j + 1
          continue
        }
        cell[++columns] = bold fg "/" bg
        i++
      }
      if (NR != wanted) next
      if (mode == "cells") { for (c = 1; c <= columns; c++) print cell[c]; exit }
      runs = ""; first = 1
      for (c = 2; c <= columns + 1; c++) {
        if (c <= columns && cell[c] == cell[first]) continue
        runs = runs (runs == "" ? "" : " ") first "-" (c - 1) ":" cell[first]
        first = c
      }
      print runs
      exit
    }'
}

row_colours() {
  _harness_cell_colours runs "$1"
}

cell_colours() {
  _harness_cell_colours cells "$2" | sed -n "$1p"
}

cursor_position() {
  tmux_ display -p -t "$HARNESS_SESSION" '#{e|+:#{cursor_x},1},#{e|+:#{cursor_y},1}'
}

# Runs a check until it succeeds or the time is up.
_harness_poll() {
  local what=$1
  shift
  local deadline=$((SECONDS + HARNESS_TIMEOUT))
  until "$@" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.05
  done
}

wait_until() {
  _harness_poll "$@"
}

_row_reads() {
  [[ $(_row_trimmed "$1") == "$2" ]]
}

wait_for_row() {
  _harness_poll "row $1 to read \"$2\"" _row_reads "$1" "$2"
}

_screen_has() {
  [[ $(screen_text) == *"$1"* ]]
}

wait_for_screen_text() {
  _harness_poll "\"$1\" on the screen" _screen_has "$1"
}

# Now and then tmux misses the SIGCHLD of a pane's process and leaves it unreaped, its
# status unknown; another SIGCHLD makes the server collect it.
_pane_ended() {
  local state dead
  state=$(tmux_ display -p -t "$HARNESS_SESSION" '#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}')
  IFS=: read -r dead EXIT_STATUS EXIT_SIGNAL <<<"$state"
  [[ $dead == 1 && -n $EXIT_STATUS$EXIT_SIGNAL ]] && return 0
  [[ $dead == 1 ]] && kill -s CHLD "$(tmux_ display -p '#{pid}')"
  return 1
}

wait_for_exit() {
  _harness_poll "the program to end" _pane_ended
}

expect_exit_status() {
  [[ -z $EXIT_SIGNAL && $EXIT_STATUS == "$1" ]] ||
    fail "expected exit status $1, got status '$EXIT_STATUS' signal '$EXIT_SIGNAL'"
}

# Under the runner a death by signal n shows as status 128 + n.
expect_exit_signal() {
  local number
  number=$(kill -l "$1")
  [[ $EXIT_SIGNAL == "$number" || (-z $EXIT_SIGNAL && $EXIT_STATUS == $((128 + number))) ]] ||
    fail "expected the end by SIG$1 ($number), got status '$EXIT_STATUS' signal '$EXIT_SIGNAL'"
}

expect_terminal_modes_restored() {
  _harness_poll "the terminal modes after the program" test -e "$HARNESS_DIR/stty_after"
  expect_eq "$(cat "$HARNESS_DIR/stty_after")" "$(cat "$HARNESS_DIR/stty_before")" "stty -g"
}

expect_eq() {
  [[ $1 == "$2" ]] || fail "$3: expected '$2', got '$1'"
}

fail() {
  echo "FAIL: $*" >&2
  if tmux_ has-session -t "$HARNESS_SESSION" 2>/dev/null; then
    echo "--- screen (colours as SGR codes) ---" >&2
    _harness_capture -e | cat -v >&2
    echo "--- cursor $(cursor_position) ---" >&2
  fi
  exit 1
}

run_all_tests() {
  local test
  for test in $(declare -F | awk '$3 ~ /^test_/ { print $3 }'); do
    echo "# ${test#test_}"
    "$test"
    echo "ok - ${test#test_}"
  done
}
