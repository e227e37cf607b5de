#!/usr/bin/env bash
# wenner --pairs as a survey's readings meet it: each spacing with its own resistance, the
# rows read back by Python's csv and json and checked against Wenner's formulas worked
# again there; the pairs beside a swept pin depth, in feet and on a chart; the note that
# names --pairs when two lists of one length are combined; the help; and the mistakes.
# Usage: wenner_pairs_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
. "$(dirname "$0")/commands_harness.sh"

PLOT_DIR=$(realpath "$(dirname "$0")/../plot")

# Five readings: 2 pi A R by hand is 62.83, 62.83, 75.40, 100.53 and 100.53 ohm-m.
SPACINGS=1,2,4,8,16
RESISTANCES=10,5,3,2,1

cat >"$HARNESS_DIR/wenner.py" <<'EOF'
import math
from command_rows import csv_rows, fail, json_rows

FOOT = 0.3048
READINGS = [(1, 10), (2, 5), (4, 3), (8, 2), (16, 1)]

def resistivity(a, r, b):
    """Four pins A apart and B deep, R read between the inner pair (Wenner, 1916)."""
    if b == 0:
        return 2 * math.pi * a * r
    return 4 * math.pi * a * r / (1 + 2 * a / math.sqrt(a * a + 4 * b * b)
                                  - a / math.sqrt(a * a + b * b))

def check_rows(rows, expected, spacing="spacing_m", to_metres=1):
    """Rows of numbers, in order, for the (A, R, B) of `expected`, each resistivity worked
    out again here; the program's pi has 12 figures, hence the tolerance."""
    got = [(float(r[spacing]), float(r["resistance_ohm"]), float(r["pin_depth_m"]))
           for r in rows]
    if got != [tuple(map(float, e)) for e in expected]:
        fail(f"rows {got} where {expected} were expected")
    for row, (a, r, b) in zip(rows, expected):
        want = resistivity(a * to_metres, r, b)
        if not math.isclose(float(row["resistivity_ohm_m"]), want, rel_tol=1e-9):
            fail(f"A {a}, R {r}, B {b}: {row['resistivity_ohm_m']} where {want} was expected")
EOF

test_each_spacing_goes_with_its_own_resistance() {
  run_ok pairs.csv wenner --spacing "$SPACINGS" --resistance "$RESISTANCES" --pairs --format csv
  run_ok pairs.json wenner --pairs --resistance "$RESISTANCES" --spacing "$SPACINGS" --format json
  py "$HARNESS_DIR/pairs.csv" "$HARNESS_DIR/pairs.json" <<'EOF' || fail "the pairs"
import sys
from wenner import *
header, rows = csv_rows(sys.argv[1])
if header != ["spacing_m", "resistance_ohm", "pin_depth_m", "resistivity_ohm_m"]:
    fail(f"header {header}")
readings = [(a, r, 0) for a, r in READINGS]
check_rows(rows, readings)
# Written resistances first, the pairs are still taken spacing by spacing.
check_rows(json_rows(sys.argv[2]), readings)
if abs(float(rows[2]["resistivity_ohm_m"]) - 75.40) > 0.005:
    fail(f"2 pi 4 3 is 75.40, not {rows[2]['resistivity_ohm_m']}")
EOF
}

# The pin depth sweeps as any list: slower when written before the pairs, faster after.
test_a_pin_depth_sweep_combines_with_the_pairs() {
  run_ok before.json wenner --pin-depth 0,0.5 --spacing 1,2,4 --resistance 10,5,3 --pairs --format json
  run_ok after.csv wenner --spacing 1,2,4 --resistance 10,5,3 --pin-depth 0,0.5 --pairs --format csv
  py "$HARNESS_DIR/before.json" "$HARNESS_DIR/after.csv" <<'EOF' || fail "the pairs and the pin depth"
import sys
from wenner import *
pairs = READINGS[:3]
check_rows(json_rows(sys.argv[1]), [(a, r, b) for b in (0, 0.5) for a, r in pairs])
check_rows(csv_rows(sys.argv[2])[1], [(a, r, b) for a, r in pairs for b in (0, 0.5)])
EOF
}

test_the_pairs_in_feet_and_on_a_chart() {
  run_ok feet.csv wenner --spacing "${SPACINGS}ft" --resistance "$RESISTANCES" --pairs --units input \
    --format csv
  py "$HARNESS_DIR/feet.csv" <<'EOF' || fail "the pairs in feet"
import sys
from wenner import *
header, rows = csv_rows(sys.argv[1])
if header[0] != "spacing_ft":
    fail(f"header {header}")
check_rows(rows, [(a, r, 0) for a, r in READINGS], "spacing_ft", FOOT)
EOF
  run_ok chart wenner --spacing "$SPACINGS" --resistance "$RESISTANCES" --pairs \
    --plot "$HARNESS_DIR/pairs.svg"
  py "$PLOT_DIR" "$HARNESS_DIR/pairs.svg" <<'EOF' || fail "the chart of the pairs"
import math, sys
import xml.etree.ElementTree as ET
sys.path.insert(0, sys.argv[1])
from svg_check import SVG, check, check_series, texts_by_class, tick_mapping
from wenner import *
root = ET.parse(sys.argv[2]).getroot()
texts = texts_by_class(root)
check(texts["title"] == ["soilohms wenner: pin-depth 0 m"], f"title {texts['title']}")
check(texts["x-label"] == ["Pin spacing (m)"], f"x {texts['x-label']}")
groups = [g for g in root.iter(SVG + "g") if g.get("class") == "series"]
# One line through the five readings, not a line for each resistance.
check(len(groups) == 1, f"{len(groups)} lines")
points = [(a, resistivity(a, r, 0)) for a, r in READINGS]
check_series(groups[0], "", points, tick_mapping(root, "x"), tick_mapping(root, "y"))
EOF
  # With the pin depth along the x axis, each pair is a line named by both its values.
  run_ok depths wenner --spacing 1,2 --resistance 10,5 --pin-depth 0:0.5:0.25 --pairs \
    --plot "$HARNESS_DIR/depths.svg"
  py "$PLOT_DIR" "$HARNESS_DIR/depths.svg" <<'EOF' || fail "the chart of the pairs by pin depth"
import sys
import xml.etree.ElementTree as ET
sys.path.insert(0, sys.argv[1])
from svg_check import SVG, check, check_series, texts_by_class, tick_mapping
from wenner import *
root = ET.parse(sys.argv[2]).getroot()
check(texts_by_class(root)["x-label"] == ["Pin depth (m)"], "the x axis is not the pin depth")
groups = [g for g in root.iter(SVG + "g") if g.get("class") == "series"]
check(len(groups) == 2, f"{len(groups)} lines")
for group, (a, r) in zip(groups, READINGS):
    points = [(b, resistivity(a, r, b)) for b in (0, 0.25, 0.5)]
    check_series(group, f"spacing {a} m, resistance {r} Ω", points, tick_mapping(root, "x"),
                 tick_mapping(root, "y"))
EOF
}

test_combined_lists_of_one_length_get_a_note() {
  run_into combined.csv 0 wenner --spacing "$SPACINGS" --resistance "$RESISTANCES" --format csv
  expect_eq "$(<"$ERR")" \
    "soilohms wenner: note: 5 spacings and 5 resistances give all 25 combinations; --pairs takes them in pairs" \
    "the note on combined lists"
  py "$HARNESS_DIR/combined.csv" <<'EOF' || fail "the combined lists"
import sys
from wenner import *
spacings, resistances = [a for a, _ in READINGS], [r for _, r in READINGS]
check_rows(csv_rows(sys.argv[1])[1], [(a, r, 0) for a in spacings for r in resistances])
EOF
  # No note where there is nothing to pair, or where --pairs pairs them.
  local quiet
  for quiet in "--spacing 1,2,4 --resistance 10,5" "--spacing 1,2,4 --resistance 10" \
    "--spacing 3 --resistance 5.3" "--spacing 1,2 --resistance 10,5 --pairs --format json"; do
    # shellcheck disable=SC2086
    run_ok quiet wenner $quiet
  done
}

test_help_lists_pairs() {
  run_ok help wenner --help
  grep -q '^  --pairs  .*spacings and resistances in pairs' "$HARNESS_DIR/help" ||
    fail "wenner --help has no --pairs: $(<"$HARNESS_DIR/help")"
  grep -q 'a single value beside a longer list is refused' "$HARNESS_DIR/help" ||
    fail "wenner --help does not say a single value is refused"
  [[ $(awk 'length > 79' "$HARNESS_DIR/help") == "" ]] || fail "wenner --help has lines over 79 columns"
  run_ok help_after wenner --spacing 1,2 --resistance 5 --pairs --help
  cmp -s "$HARNESS_DIR/help" "$HARNESS_DIR/help_after" || fail "--help after --pairs is not the help"
}

# Arguments (split at blanks) | the one line on standard error
BAD_COMMAND_LINES=(
  "wenner --spacing 1,2,4,8,16 --resistance 10,5,3,2 --pairs|soilohms wenner: --pairs needs as many resistances as spacings: 5 spacings and 4 resistances"
  "wenner --pairs --spacing 1,2 --resistance 5 --format csv|soilohms wenner: --pairs needs as many resistances as spacings: 2 spacings and 1 resistance"
  "wenner --spacing 1,2 --resistance 10,5 --pairs=yes|soilohms wenner: --pairs takes no value"
  "wenner --spacing 1,2 --resistance 10,5 --p|soilohms wenner: ambiguous option '--p': --pin-depth or --pairs or --plot"
  "rods --resistivity 100 --length 3 --diameter 16 --spacing 3,6 --pairs|soilohms rods: unknown option '--pairs'; try 'soilohms rods --help'"
  "survey --spacing 1,2,4 --resistance 9,5,3 --pairs|soilohms survey: unknown option '--pairs'; try 'soilohms survey --help'"
)

test_bad_command_lines_get_one_line_nothing_out_and_2() {
  expect_usage_errors "${BAD_COMMAND_LINES[@]}"
}

run_all_tests
echo "wenner pairs: all passed"
