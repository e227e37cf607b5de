#!/usr/bin/env bash
# On a bare pseudo-terminal, driven by bare_pty.py, what tmux cannot show: a terminal that
# has stopped reading does not hold back SIGTERM, and a program out of stack leaves the
# terminal restored. Usage: bare_pty_e2e.sh PATH_TO_SOILOHMS
program=$(realpath "$1")
command -v python3 >/dev/null || { echo "python3 is needed for this test" >&2; exit 1; }
for check in blocked-output small-stack; do
  echo "# $check"
  python3 "$(dirname "$0")/bare_pty.py" "$program" "$check" || exit 1
  echo "ok - $check"
done
echo "bare pty: all passed"
