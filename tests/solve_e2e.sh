#!/usr/bin/env bash
# --solve INPUT --target R: the value of an input, within the range given for it, at which
# a result meets the target. Each answer is checked by running the command again at the
# value found, and against the formula worked independently where it is short; a count
# against a plain sweep of every count. Usage: solve_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
. "$(dirname "$0")/commands_harness.sh"

cat >"$HARNESS_DIR/solving.py" <<'PY'
import subprocess
from command_rows import *

def soilohms(binary, arguments):
    """The CSV rows of a run that must end with status 0, and its standard error."""
    done = subprocess.run([binary] + arguments, capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        fail(f"soilohms {' '.join(arguments)}: status {done.returncode}: {done.stderr}")
    path = "/tmp/solve_rows.csv"
    with open(path, "w", newline="") as f:
        f.write(done.stdout)
    return csv_rows(path) + (done.stderr,)
PY

# Command and fixed inputs | the input solved and its range | the result that meets the
# target (first: the command's first result) | the targets
SOLVED=(
  "rods --resistivity 100 --diameter 16 --spacing 30|length 1:30|first|10,20"
  "rods --resistivity 100 --diameter 16 --spacing 4|length 1:30|two_rods_ohm|10"
  "rods --resistivity 100 --length 3 --diameter 16|spacing 3:30|four_rods_ohm|10"
  "rods --length 3 --diameter 16 --spacing 6|resistivity 10:1000|first|25"
  "rods --resistivity 100 --length 3 --spacing 6|diameter 5:50|first|30"
  "radials --resistivity 100 --diameter 2 --depth 100 --count 16|length 1:100|first|1,3"
  "radials --resistivity 100 --length 10 --depth 100 --count 16|diameter 0:40awg|first|3.7"
  "radials --resistivity 100 --length 10 --diameter 2 --depth 100|count 1:1000|first|3,5"
  "plate --resistivity 100|side 0.1:10|first|20"
  "plate --resistivity 100 --method disk|side 0.1:10|upright_ohm|20"
  "one-rod --length 2 --diameter 16|resistance 1:1000|first|100"
  "wenner --spacing 3|resistance 0.1:100|first|50"
  "three-rod --length 1 --diameter 16 --leads 0.5 --ab 90 --ac 100|bc 20:200|first|60"
  "rods --upper-resistivity 300 --lower-resistivity 50 --layer-depth 1.5 --diameter 16 --spacing 3|length 1:20|first|15"
)

test_each_answer_meets_its_target_when_run_again() {
  local entry fixed solved result targets
  for entry in "${SOLVED[@]}"; do
    IFS='|' read -r fixed solved result targets <<<"$entry"
    echo "#   soilohms $fixed --$solved --solve ${solved%% *} --target $targets ($result)"
    py "$SOILOHMS" "$fixed" "$solved" "$result" "$targets" <<'PY' || fail "$fixed: --$solved"
import sys
from solving import *
binary, fixed, solved, result, targets = sys.argv[1:]
name, bounds = solved.split()
y = [] if result == "first" else ["--y", result]
header, rows, err = soilohms(binary, fixed.split() + ["--" + name, bounds, "--solve", name,
                                                      "--target", targets] + y + ["--units", "input", "--format", "csv"])
if err and "warning" not in err:
    fail(f"standard error: {err}")
# The target, then the value found in the input's own column, then the results there.
found = header[header.index("target_ohm") + 1]
results = header[header.index(found) + 1:]
result = results[0] if result == "first" else result
if [r["target_ohm"] for r in rows] != targets.split(","):
    fail(f"targets {[r['target_ohm'] for r in rows]}")
whole = name == "count" or bounds.endswith("awg")
for r in rows:
    value, goal = r[found], float(r["target_ohm"])
    written = value + ("awg" if bounds.endswith("awg") else "")
    again_header, again, _ = soilohms(binary, fixed.split() + ["--" + name, written, "--units",
                                                               "input", "--format", "csv"])
    met = float(again[0][result])
    if r[result] != again[0][result]:
        fail(f"{result} {r[result]} in the solved row, {again[0][result]} run at {written}")
    if not met <= goal or (not whole and goal - met > 1e-3 * goal):
        fail(f"{result} {met} at {name} {value}: not within 0.1 % at or under {goal}")
    low, high = sorted(float(v) for v in bounds.rstrip("awg").split(":"))
    if not low <= float(value) <= high:
        fail(f"{value} outside {bounds}")
    if whole:  # the neighbour on the side that misses does miss
        step = 1 if float(value) < high and name != "count" else -1
        neighbour = str(int(float(value)) + step) + ("awg" if bounds.endswith("awg") else "")
        _, near, _ = soilohms(binary, fixed.split() + ["--" + name, neighbour, "--format", "csv"])
        if not float(near[0][result]) > goal:
            fail(f"{name} {neighbour} also meets {goal}: {near[0][result]}")
PY
  done
}

# Worked independently: the screen's rod R = P / (2 pi L) asinh(2000 L / D), solved for L by
# bisection here; Wenner's P = 2 pi A R, so 50 ohm-m at 3 m is R = 50 / (6 pi) = 2.6526
# ohms; the screen's surface plate R = P / (1.7725 S), so 50 ohms on a 1 m plate is
# P = 88.625 ohm-m, a conductivity of 1000 / 88.625 = 11.2835 mS/m.
test_answers_agree_with_the_formulas_worked_here() {
  run_ok rod rods --resistivity 100 --diameter 16 --spacing 30 --length 1:30 --solve length \
    --target 10 --format json
  run_ok wenner wenner --spacing 3 --resistance 0.1:100 --solve resistance --target 50 --format json
  run_ok plate plate --resistivity 1:100mS/m --side 1 --solve resistivity --target 50 \
    --units input --format json
  py "$HARNESS_DIR/rod" "$HARNESS_DIR/wenner" "$HARNESS_DIR/plate" <<'PY' || fail "the formulas"
import math, sys
from command_rows import *
rod, wenner, plate = (json_rows(p)[0] for p in sys.argv[1:])
low, high = 1.0, 30.0
for _ in range(200):
    middle = (low + high) / 2
    r = 100 / (2 * math.pi * middle) * math.asinh(2000 * middle / 16)
    low, high = (middle, high) if r > 10 else (low, middle)
if abs(rod["length_m"] / high - 1) > 2e-3:
    fail(f"rod length {rod['length_m']}, by bisection here {high}")
if abs(wenner["resistance_ohm"] / (50 / (6 * math.pi)) - 1) > 1e-3:
    fail(f"wenner resistance {wenner['resistance_ohm']}")
if abs(plate["conductivity_ms_m"] / (1000 / 88.625) - 1) > 1e-3 or plate["surface_ohm"] > 50:
    fail(f"plate {plate}")
PY
  run_ok table plate --resistivity 1:100mS/m --side 1 --solve resistivity --target 50
  expect_eq "$(head -1 "$HARNESS_DIR/table")" \
    "side_m  target_ohm  conductivity_ms_m  surface_ohm  upright_ohm  deep_ohm" \
    "a conductivity found is shown in its unit after the target in a table"
}

# 10 m radials level off just above the surface disk's P / (4L) = 2.5 ohms; 2 mm radials
# in 100 ohm-m are least at some 1200 m, the wire's own resistance rising beyond.
test_a_target_out_of_reach_or_a_result_both_ways_ends_1() {
  run_into far 1 radials --resistivity 100 --length 10 --diameter 2 --depth 100 --count 1:1000 \
    --solve count --target 2 --format json
  expect_eq "$(<"$ERR")" "soilohms radials: a target of 2 ohms cannot be reached with --count from 1 to 1000: the resistance levels off at 2.517 ohms" \
    "the message of a target out of reach"
  run_into both 1 radials --resistivity 100 --length 100:2000 --diameter 2 --depth 100 \
    --count 16 --solve length --target 0.126 --format json
  expect_eq "$(<"$ERR")" "soilohms radials: resistance_ohm does not run one way with --length from 100 to 2000 m, so more than one value may meet the target: narrow the range" \
    "the message of a result that falls and rises"
  run_into some 1 radials --resistivity 100 --length 10,20 --diameter 2 --depth 100 \
    --count 1:1000 --solve count --target 2.3 --format csv
  expect_eq "$(<"$ERR")" "soilohms radials: 1 of 2 rows: the target cannot be reached with --count from 1 to 1000" \
    "the message of a sweep"
  py "$HARNESS_DIR/far" "$HARNESS_DIR/both" "$HARNESS_DIR/some" <<'PY' || fail "the rows not answered"
import sys
from command_rows import *
far, both = json_rows(sys.argv[1])[0], json_rows(sys.argv[2])[0]
if [far[k] for k in ("count", "resistance_ohm", "disk_ohm")] != [None] * 3 or far["target_ohm"] != 2:
    fail(f"{far}")
if both["length_m"] is not None or "narrow the range" not in both["error"]:
    fail(f"{both}")
_, some = csv_rows(sys.argv[3])
if [r["count"] for r in some] != ["", some[1]["count"]] or not some[1]["count"]:
    fail(f"{some}")
PY
}

# Arguments (split at blanks) | the one line on standard error
BAD_COMMAND_LINES=(
  "plate --resistivity 100 --side 1:10 --solve side|soilohms plate: --solve needs --target R, the resistance to meet"
  "plate --resistivity 100 --side 1:10 --target 20|soilohms plate: --target needs --solve INPUT, the input to find, as in --solve side"
  "plate --resistivity 100 --side 1:10 --solve width --target 20|soilohms plate: --solve 'width': not an input of plate; try resistivity or side"
  "plate --resistivity 100 --side 3 --solve side --target 20|soilohms plate: --solve 'side': give --side as the range to search, as in --side 1:30"
  "rods --resistivity 100 --length 2 --diameter 16 --spacing 4 --solve length --target 20|soilohms rods: --solve 'length': give --length as the range to search, as in --length 1:30"
  "plate --resistivity 100 --side 1:10 --solve side --target 20 --y deep|soilohms plate: --y 'deep': not one result of plate; --solve meets one of surface_ohm, upright_ohm or deep_ohm"
  "plate --resistivity 100 --side 1:10 --solve side --target 20 --plot -|soilohms plate: --solve and --plot cannot be given together; write the rows with --format csv to chart them"
  "wenner --spacing 1,2 --resistance 1,10 --pairs --solve resistance --target 20|soilohms wenner: --solve 'resistance': not an input --pairs takes: a pair is given, not found"
  "plate --resistivity 100 --side 1:10 --solve side --solve side --target 20|soilohms plate: --solve given twice"
  "plate --resistivity 100 --side 1:10 --target 20 --solve|soilohms plate: --solve needs a value: the input to find, as in --solve length"
  "grid --resistivity 400 --length 70 --width 70 --spacing 7 --depth 0.5 --conductor-diameter 10 --current 1908 --fault-time 0.5 --solve spacing|soilohms grid: --solve is not taken by grid: sweep the design and read its safe column, or give --target safe"
)

test_bad_command_lines_get_one_line_nothing_out_and_2() {
  expect_usage_errors "${BAD_COMMAND_LINES[@]}"
}

run_all_tests
echo "solve: all passed"
