#!/usr/bin/env bash
# Design targets: --target on radials and rods answers with the smallest count whose
# resistance is at most the target, checked against the rows of a plain sweep over every
# count; a target below the level the resistance falls to is said so plainly and ends with
# status 1. Usage: targets_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
. "$(dirname "$0")/commands_harness.sh"

cat >"$HARNESS_DIR/rows.py" <<'EOF'
from command_rows import *

def expect_smallest(what, target, answer, resistances):
    """answer: (count, resistance, fewer) from a target row, None when it says the target
    cannot be reached; resistances: {count: resistance} from the plain rows."""
    meeting = [n for n in sorted(resistances) if resistances[n] <= target]
    if not meeting:
        if answer is not None:
            fail(f"{what}: {answer} where no count reaches {target}")
        return
    n = meeting[0]
    if answer is None:
        fail(f"{what}: not reached, where {n} gives {resistances[n]} <= {target}")
    count, resistance, fewer = answer
    if count != n or resistance != resistances[n]:
        fail(f"{what}: {count} at {resistance}, where the smallest is {n} at {resistances[n]}")
    if fewer != resistances.get(n - 1):
        fail(f"{what}: one fewer {fewer}, where the rows give {resistances.get(n - 1)}")
    if fewer is not None and not fewer > target:
        fail(f"{what}: one fewer already meets the target")
EOF

RADIALS=(radials --resistivity 100 --diameter 2 --depth 100)

test_radials_answer_the_smallest_count_that_meets_the_target() {
  run_into targets 0 "${RADIALS[@]}" --target 20,5,3,2.6 --length 10,20 --format csv
  [[ ! -s $ERR ]] || fail "standard error: $(<"$ERR")"
  run_into plain 0 "${RADIALS[@]}" --length 10,20 --count 1:1000 --format csv
  py "$HARNESS_DIR/targets" "$HARNESS_DIR/plain" <<'EOF' || fail "the radial targets"
import sys
from rows import *
header, targets = csv_rows(sys.argv[1])
if header != ["resistivity_ohm_m", "length_m", "diameter_mm", "depth_mm", "target_ohm", "count",
              "resistance_ohm", "fewer_ohm"]:
    fail(f"header {header}")
got = [(r["target_ohm"], r["length_m"]) for r in targets]
if got != [(t, l) for t in ("20", "5", "3", "2.6") for l in ("10", "20")]:
    fail(f"rows {got}: the targets written first turn slowest")
_, plain = csv_rows(sys.argv[2])
by_length = {}
for r in plain:
    by_length.setdefault(r["length_m"], {})[int(r["count"])] = float(r["resistance_ohm"])
answers = {}
for r in targets:
    fewer = float(r["fewer_ohm"]) if r["fewer_ohm"] else None
    answer = (int(r["count"]), float(r["resistance_ohm"]), fewer)
    answers[(r["target_ohm"], r["length_m"])] = answer
    expect_smallest(f"{r['target_ohm']} ohms with {r['length_m']} m", float(r["target_ohm"]),
                    answer, by_length[r["length_m"]])
# The screen's table for 10 m radials reads 5.4 ohms at six and 5.0 at seven, 19.9 at one.
if answers[("5", "10")][0] != 7 or answers[("20", "10")][:1] != (1,):
    fail(f"10 m radials: {answers[('5', '10')]}, {answers[('20', '10')]}")
EOF
  run_into json 0 "${RADIALS[@]}" --length 10 --target 20 --format json
  py "$HARNESS_DIR/json" <<'EOF' || fail "the target row as JSON"
import sys
from rows import *
r = json_rows(sys.argv[1])[0]
if r["count"] != 1 or r["fewer_ohm"] is not None or "error" in r or abs(r["resistance_ohm"] - 19.88) > 0.005:
    fail(f"{r}")
EOF
  # The formula worked for 10 m radials: 19.880 ohms for one, 5.397 for six, 4.983 for seven.
  run_into table 0 "${RADIALS[@]}" --length 10 --target 20,5
  expect_eq "$(<"$HARNESS_DIR/table")" "resistivity_ohm_m  length_m  diameter_mm  depth_mm  target_ohm  count  resistance_ohm  fewer_ohm
            100.0      10.0          2.0       100       20.00      1          19.880          -
            100.0      10.0          2.0       100        5.00      7           4.983      5.397" "the table"
}

# As the count grows the leakage term tends to rho / (4L) and the wires' series resistance
# to nothing: 10 m radials in 100 ohm-m level off just above 2.5 ohms.
test_a_target_below_the_level_is_said_so_and_ends_1() {
  run_into below 1 "${RADIALS[@]}" --length 10 --target 2 --format json
  expect_eq "$(<"$ERR")" "soilohms radials: a target of 2 ohms cannot be reached at any count from 1 to 1000: the resistance levels off at 2.517 ohms" \
    "the message"
  run_into plain 0 "${RADIALS[@]}" --length 10 --count 999,1000 --format json
  py "$HARNESS_DIR/below" "$HARNESS_DIR/plain" <<'EOF' || fail "the row of a target not reached"
import sys
from rows import *
r = json_rows(sys.argv[1])[0]
if [r[k] for k in ("count", "resistance_ohm", "fewer_ohm")] != [None, None, None]:
    fail(f"{r}")
if r["error"] != "cannot be reached at any count from 1 to 1000: the resistance levels off at 2.517 ohms":
    fail(f"error {r['error']!r}")
plain = json_rows(sys.argv[2])
level = plain[1]["resistance_ohm"]
if f"{level:.3f}" != "2.517" or not plain[1]["resistance_ohm"] < plain[0]["resistance_ohm"]:
    fail(f"the level {level} is not the least, at 1000 radials")
if not 2.5 < level < 2.5 * 1.01:
    fail(f"the level {level} is not just above the disk's 2.5 ohms")
EOF
  run "${RADIALS[@]}" --length 10 --target 5,2.5
  expect_eq "$STATUS" 1 "status of a sweep with a target not reached"
  expect_eq "$(<"$ERR")" "soilohms radials: 1 of 2 rows: the target cannot be reached at any count from 1 to 1000" \
    "the message of a sweep"
  expect_eq "$(sed -n 3p "$OUT")" "            100.0      10.0          2.0       100        2.50  cannot be reached at any count from 1 to 1000: the resistance levels off at 2.517 ohms" \
    "the table row of a target not reached"
  # A fault in the arithmetic decides the status before a target not reached.
  run radials --resistivity 100 --length 10 --diameter 0,2 --depth 100 --target 2 --format csv
  expect_eq "$STATUS" 200 "status with a fault and a target not reached"
  expect_eq "$(<"$ERR")" "soilohms radials: 1 of 2 rows not worked out: division by zero (run-time error 200)
soilohms radials: 1 of 2 rows: the target cannot be reached at any count from 1 to 1000" \
    "the messages with a fault and a target not reached"
  expect_eq "$(sed -n 2p "$OUT")" $'100,10,0,100,2,,,\r' "the faulting row"
}

RODS=(rods --resistivity 100 --length 2 --diameter 16 --spacing 4)

# The screen's four rods 2 m x 16 mm, 4 m apart: a = ln 1.5 = 0.405465, b = ln(1 + 0.5 /
# 1.4142) = 0.302735, lambda = ln 250 = 5.521461, R1 = 49.4543, so four rods give
# 49.4543 / 4 x (1 + 1.113665 / 5.521461) = 14.86 ohms, the least of the four.
test_rods_answer_the_fewest_rods_from_one_to_four() {
  run_into targets 1 "${RODS[@]}" --method screen,dwight --target 50,48,20,15,14.5 --format json
  expect_eq "$(<"$ERR")" "soilohms rods: 1 of 10 rows: the target cannot be reached with 1 to 4 rods" \
    "the message"
  run_into plain 0 "${RODS[@]}" --method screen,dwight --format json
  py "$HARNESS_DIR/targets" "$HARNESS_DIR/plain" <<'EOF' || fail "the rod targets"
import sys
from rows import *
targets = json_rows(sys.argv[1])
if list(targets[0]) != ["resistivity_ohm_m", "length_m", "diameter_mm", "spacing_m", "method",
                        "target_ohm", "rods", "resistance_ohm", "fewer_ohm"]:
    fail(f"keys {list(targets[0])}")
columns = ("one_rod_ohm", "two_rods_ohm", "three_rods_ohm", "four_rods_ohm")
plain = {r["method"]: {n + 1: r[c] for n, c in enumerate(columns)} for r in json_rows(sys.argv[2])}
counts = {}
for r in targets:
    answer = None if r["rods"] is None else (r["rods"], r["resistance_ohm"], r["fewer_ohm"])
    counts[(r["method"], r["target_ohm"])] = r["rods"]
    expect_smallest(f"{r['target_ohm']} ohms by {r['method']}", r["target_ohm"], answer,
                    plain[r["method"]])
# By hand: screen 49.45, 26.5, 18.9, 14.86; Dwight's one rod 47.01, its four 14.45.
expected = {("screen", 50): 1, ("dwight", 50): 1, ("screen", 48): 2, ("dwight", 48): 1,
            ("screen", 20): 3, ("dwight", 20): 3, ("screen", 15): 4, ("dwight", 15): 4,
            ("screen", 14.5): None, ("dwight", 14.5): 4}
if counts != expected:
    fail(f"{counts}")
EOF
  run "${RODS[@]}" --target 10
  expect_eq "$STATUS" 1 "status of a target no rods reach"
  expect_eq "$(<"$ERR")" "soilohms rods: a target of 10 ohms cannot be reached with 1 to 4 rods: the least resistance is 14.86 ohms" \
    "the message for one target"
  # Rods at no spacing: one rod is worked out before the arrays fault.
  run rods --resistivity 100 --length 2 --diameter 16 --spacing 0 --target 60,10 --format csv
  expect_eq "$STATUS" 200 "status of rods at no spacing"
  expect_eq "$(sed -n 2,3p "$OUT" | tr -d '\r')" "100,2,16,0,60,1,49.45431174293517,
100,2,16,0,10,,," "the rows of rods at no spacing"
}

# Arguments (split at blanks) | the one line on standard error
BAD_COMMAND_LINES=(
  "radials --resistivity 100 --length 10 --diameter 2 --depth 100 --count 16 --target 5|soilohms radials: --count and --target cannot be given together: the target finds the count"
  "radials --resistivity 100 --length 10 --diameter 2 --depth 100 --target 5x|soilohms radials: --target '5x': not a resistance; try 50 or 50ohm"
  "rods --resistivity 100 --length 2 --diameter 16 --spacing 4 --target 10m|soilohms rods: --target '10m': 'm' is not a unit for a resistance; use ohm"
  "rods --resistivity 100 --length 2 --diameter 16 --spacing 4 --target|soilohms rods: --target needs a value; try 50 or 50ohm"
  "rods --resistivity 100 --length 2 --diameter 16 --spacing 4 --target 10 --target 20|soilohms rods: --target given twice; give one list instead, as in --target 5,10"
  "rods --resistivity 100 --length 2 --diameter 16 --target 10|soilohms rods: --spacing is missing; give the spacing between rods, as in 10, 10m or 33ft"
  "plate --resistivity 100 --side 1 --target 10|soilohms plate: --target needs --solve INPUT, the input to find, as in --solve side"
  "one-rod --length 2 --diameter 16 --resistance 50 --target 10|soilohms one-rod: --target needs --solve INPUT, the input to find, as in --solve resistance"
)

test_bad_command_lines_get_one_line_nothing_out_and_2() {
  expect_usage_errors "${BAD_COMMAND_LINES[@]}"
}

test_help_gives_the_columns_of_a_target() {
  run_into help 0 radials --help
  grep -q '^With --target: resistivity_ohm_m length_m diameter_mm depth_mm target_ohm count$' "$HARNESS_DIR/help" ||
    fail "radials --help: $(grep -A1 'With --target' "$HARNESS_DIR/help")"
  grep -q '^  --target R  ' "$HARNESS_DIR/help" || fail "radials --help has no --target"
  run_into help 0 rods --help
  grep -q '^With --target: .* spacing_m target_ohm rods$' "$HARNESS_DIR/help" ||
    fail "rods --help: $(grep -A1 'With --target' "$HARNESS_DIR/help")"
}

run_all_tests
echo "targets: all passed"
