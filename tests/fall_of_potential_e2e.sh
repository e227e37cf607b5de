#!/usr/bin/env bash
# A fall-of-potential test as an engineer takes it through: traverses of a hemisphere whose
# centre lies behind the origin, given as lists and as the CSV a spreadsheet writes (commas,
# or semicolons with decimal commas, from a file or standard input), each answer checked
# against the same methods worked again in Python; the warnings for a current probe too
# close; the readings it refuses; and the chart. Usage: fall_of_potential_e2e.sh SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
. "$(dirname "$0")/commands_harness.sh"

PLOT_DIR=$(realpath "$(dirname "$0")/../plot")

# The hemisphere of the manual and the two methods, worked out apart from the program: mu
# in Tagg's form through g(p, a), a from mu by bisection, pT where the bracket is zero.
cat >"$HARNESS_DIR/traverse.py" <<'PY'
import math

PHI = (math.sqrt(5) - 1) / 2
COLUMNS = ["current_distance_m", "readings", "rule_ohm", "slope_ohm", "mu", "probe_ratio",
           "plateau_pct"]


def hemisphere(a, rt, rho, c, fractions):
    """The readings at P = f C of a hemisphere of Rt whose centre lies a C behind."""
    k = rho / (2 * math.pi * c)
    return [(f * c, rt - k * (1 / (f + a) - 1 / (1 - f) + 1 / (1 + a))) for f in fractions]


def at(readings, x, c):
    d = [p for p, _ in readings]
    r = [q for _, q in readings]
    if x < d[0] - 1e-9 * c or x > d[-1] + 1e-9 * c:
        return None
    x = min(max(x, d[0]), d[-1])
    for i in range(1, len(d)):
        if x <= d[i]:
            return r[i - 1] + (r[i] - r[i - 1]) * (x - d[i - 1]) / (d[i] - d[i - 1])
    return r[0]


def g(p, a):
    return 1 / (p + a) - 1 / (1 - p)


def mu_of(a):
    return (g(0.4, a) - g(0.6, a)) / (g(0.2, a) - g(0.4, a))


def a_of(mu):
    low, high = -0.2 + 1e-15, 1.0
    while mu_of(high) < mu:
        high *= 2
    for _ in range(200):
        middle = (low + high) / 2
        low, high = (middle, high) if mu_of(middle) < mu else (low, middle)
    return (low + high) / 2


def expected(readings, c):
    """The row the program should write."""
    row = dict(current_distance_m=c, readings=len(readings), rule_ohm=at(readings, PHI * c, c))
    r1, r2, r3 = (at(readings, f * c, c) for f in (0.2, 0.4, 0.6))
    mu = (r3 - r2) / (r2 - r1)
    row["mu"] = mu
    inside = 0.40 <= mu <= 1.59
    pt = PHI - a_of(mu) * (1 - PHI) if inside else None
    row["probe_ratio"] = pt
    row["slope_ohm"] = at(readings, pt * c, c) if inside else None
    ends = [at(readings, 0.5 * c, c), at(readings, 0.7 * c, c)]
    plateau = ends + [r for p, r in readings if 0.5 * c < p < 0.7 * c]
    row["plateau_pct"] = 100 * (max(plateau) - min(plateau)) / (sum(plateau) / len(plateau))
    return row


def expect_row(what, found, wanted, tolerance=1e-9):
    if list(found) != COLUMNS:
        raise SystemExit(f"FAIL: {what}: columns {list(found)}")
    for key in COLUMNS:
        f, w = found[key], wanted[key]
        if (f is None) != (w is None) or (w is not None and abs(f - w) > tolerance * abs(w)):
            raise SystemExit(f"FAIL: {what}: {key} {f}, expected {w}")


def lists(readings):
    return (",".join(repr(p) for p, _ in readings), ",".join(repr(r) for _, r in readings))
PY

# Readings every 0.05 C from 0.05 C to 0.95 C.
DENSE="[k / 20 for k in range(1, 20)]"

test_the_slope_method_finds_the_true_resistance_where_the_centre_is_behind() {
  local a distances resistances
  for a in 0 0.05 0.2 0.5; do
    read -r distances resistances < <(py "$a" <<PY
import sys
from traverse import *
print(*lists(hemisphere(float(sys.argv[1]), 10, 100, 100, $DENSE)))
PY
)
    run_ok row.json fall-of-potential --current-distance 100 --distance "$distances" \
      --resistance "$resistances" --format json
    py "$a" "$HARNESS_DIR/row.json" <<PY || fail "the traverse with a = $a"
import json, sys
from traverse import *
a = float(sys.argv[1])
rows = [json.loads(line, object_pairs_hook=dict) for line in open(sys.argv[2])]
if len(rows) != 1:
    raise SystemExit(f"FAIL: {len(rows)} rows")
readings = hemisphere(a, 10, 100, 100, $DENSE)
expect_row(f"a = {a}", rows[0], expected(readings, 100))
# The method's claim: Rt to the accuracy of interpolating readings 0.05 C apart.
if abs(rows[0]["slope_ohm"] - 10) > 0.002:
    raise SystemExit(f"FAIL: slope_ohm {rows[0]['slope_ohm']} for Rt = 10")
if a == 0 and abs(rows[0]["rule_ohm"] - 10) > 0.002:
    raise SystemExit(f"FAIL: rule_ohm {rows[0]['rule_ohm']} for a hemisphere at the origin")
PY
  done
}

test_a_spreadsheets_file_in_either_dialect_gives_the_same_row() {
  py "$HARNESS_DIR" <<PY
import csv, sys
from traverse import *
readings = hemisphere(0.2, 10, 100, 100 * 0.3048, $DENSE)
with open(sys.argv[1] + "/comma.csv", "w", newline="") as out:
    writer = csv.writer(out)
    writer.writerow(["site", "distance_m", "resistance_ohm"])
    for p, r in reversed(readings):
        writer.writerow(["north, far", repr(p), repr(r)])
with open(sys.argv[1] + "/semicolon.csv", "w", newline="") as out:
    writer = csv.writer(out, delimiter=";", lineterminator="\r\n")
    writer.writerow(["Distance (ft)", "Resistance (Ω)"])
    for k in range(1, 20):
        writer.writerow([str(k * 5), repr(readings[k - 1][1]).replace(".", ",")])
PY
  run_ok lists.csv fall-of-potential --current-distance 100ft --distance 5:95:5ft \
    --resistance "$(py <<PY
from traverse import *
print(",".join(repr(r) for _, r in hemisphere(0.2, 10, 100, 100 * 0.3048, $DENSE)))
PY
)" --format csv
  run_ok comma.csv fall-of-potential --current-distance 100ft \
    --readings "$HARNESS_DIR/comma.csv" --format csv
  timeout 20 "$SOILOHMS" fall-of-potential --current-distance 100ft --readings - --format csv \
    <"$HARNESS_DIR/semicolon.csv" >"$HARNESS_DIR/semicolon.out" 2>"$ERR"
  expect_eq "$?" 0 "status with the semicolon file on standard input"
  expect_quiet_stderr "the semicolon file"
  py "$HARNESS_DIR"/{lists.csv,comma.csv,semicolon.out} <<'PY' || fail "the dialects"
import sys
from command_rows import csv_rows
from traverse import *
(header, lists), *files = (csv_rows(path) for path in sys.argv[1:])
if header != COLUMNS or len(lists) != 1:
    raise SystemExit(f"FAIL: {header}, {len(lists)} rows")
row = {key: float(value) for key, value in lists[0].items()}
if abs(row["current_distance_m"] - 30.48) > 1e-12 or abs(row["slope_ohm"] - 10) > 0.002:
    raise SystemExit(f"FAIL: {row}")
for header_, rows in files:
    # The same readings, in metres from a file that had them backwards, and in feet:
    # within rounding of the distances' conversions.
    other = {key: float(value) for key, value in rows[0].items()}
    for key in COLUMNS:
        if abs(other[key] - row[key]) > 1e-12 * abs(row[key]):
            raise SystemExit(f"FAIL: {key} {other[key]} from a file, {row[key]} from lists")
PY
}

test_a_current_probe_too_close_is_told_where_to_go() {
  local distances resistances
  # Rt = 10, a = 1: mu = 1.72, above the table; 5 a C = 500 m.
  read -r distances resistances < <(py <<PY
from traverse import *
print(*lists(hemisphere(1, 10, 100, 100, $DENSE)))
PY
)
  run fall-of-potential --current-distance 100 --distance "$distances" \
    --resistance "$resistances" --format csv
  expect_eq "$STATUS" 0 "status with a warning"
  expect_eq "$(<"$ERR")" "soilohms fall-of-potential: warning: the current probe is too close: μ = 1.72 is above the 1.59 the slope method covers; move it to at least 500 m (now 100 m) and read again" \
    "the warning for mu above the table"
  py "$OUT" <<'PY' || fail "the row beside the warning"
import sys
from command_rows import csv_rows
header, rows = csv_rows(sys.argv[1])
row = rows[0]
if row["slope_ohm"] != "" or row["probe_ratio"] != "" or abs(float(row["mu"]) - 31 / 18) > 1e-9:
    raise SystemExit(f"FAIL: {row}")  # mu(1) = 2 * 6 * 62 / (8 * 54) = 31 / 18
PY
}

BAD_COMMAND_LINES=(
  "fall-of-potential --distance 10,20,30 --resistance 1,2,3|soilohms fall-of-potential: --current-distance is missing: the current probe's distance from the electrode, as --current-distance 100 or 330ft"
  "fall-of-potential --current-distance -5 --distance 1,2,3 --resistance 1,2,3|soilohms fall-of-potential: --current-distance '-5': one distance above zero, the current probe's"
  "fall-of-potential --current-distance 100 --distance 10,20,30 --resistance 1,2|soilohms fall-of-potential: 3 distances and 2 resistances: give one resistance for each distance"
  "fall-of-potential --current-distance 100 --distance 10,20 --resistance 1,2|soilohms fall-of-potential: the methods need at least three readings; there are 2"
  "fall-of-potential --current-distance 100 --distance 10,20,130 --resistance 1,2,3|soilohms fall-of-potential: reading 3: the potential probe at 130 m is not between the electrode and the current probe at 100 m"
  "fall-of-potential --current-distance 100 --distance 0,20,30 --resistance 1,2,3|soilohms fall-of-potential: reading 1: the potential probe at 0 m is not between the electrode and the current probe at 100 m"
  "fall-of-potential --current-distance 100 --distance 1:1e9 --resistance 1,2,3|soilohms fall-of-potential: --distance '1:1e9': 1000000000 values; readings come in at most 10000"
  "fall-of-potential --current-distance 100 --readings x.csv --distance 1|soilohms fall-of-potential: --readings and --distance or --resistance cannot be given together"
)

test_readings_it_cannot_use_get_one_line_and_status_2() {
  expect_usage_errors "${BAD_COMMAND_LINES[@]}"
}

test_the_chart_marks_both_answers_on_the_readings() {
  local distances resistances
  read -r distances resistances < <(py <<PY
from traverse import *
print(*lists(hemisphere(0.2, 10, 100, 100, $DENSE)))
PY
)
  run_ok row.json fall-of-potential --current-distance 100 --distance "$distances" \
    --resistance "$resistances" --format json --plot "$HARNESS_DIR/traverse.svg"
  xmllint --noout "$HARNESS_DIR/traverse.svg" 2>"$ERR" || fail "xmllint: $(<"$ERR")"
  py "$PLOT_DIR" "$HARNESS_DIR/traverse.svg" "$HARNESS_DIR/row.json" <<'PY' || fail "the chart"
import json, sys
import xml.etree.ElementTree as ET
sys.path.insert(0, sys.argv[1])
from svg_check import SVG, check, texts_by_class, tick_mapping
row = json.loads(open(sys.argv[3]).read())
root = ET.parse(sys.argv[2]).getroot()
texts = texts_by_class(root)
check(texts["title"] == ["soilohms fall-of-potential: current probe at 100 m (19 readings)"],
      f"title {texts['title']}")
check(texts["x-label"] == ["Potential probe's distance (m)"], f"x {texts['x-label']}")
check(texts["y-label"] == ["Resistance (Ω)"], f"y {texts['y-label']}")
to_x, to_y = tick_mapping(root, "x"), tick_mapping(root, "y")
groups = [g for g in root.iter(SVG + "g") if g.get("class") == "series"]
check(len(groups) == 3, f"{len(groups)} series")
readings, rule, slope = groups
check(len(readings.findall(SVG + "polyline")) == 1, "the readings are not one line")
for group, x, y in ((rule, 61.80339887498949, row["rule_ohm"]),
                    (slope, 100 * row["probe_ratio"], row["slope_ohm"])):
    marks = group.findall(SVG + "circle")
    check(len(marks) == 1, f"{len(marks)} marks for {group.find(SVG + 'title').text}")
    cx, cy = float(marks[0].get("cx")), float(marks[0].get("cy"))
    check(abs(cx - to_x(x)) < 1 and abs(cy - to_y(y)) < 1, f"a mark at {cx},{cy}")
PY
}

test_the_chart_here_takes_the_place_of_the_row() {
  run fall-of-potential --current-distance 100 --distance 10:90:10 \
    --resistance 4.24,4.52,4.69,4.80,4.91,5.03,5.19,5.47,6.29 --plot -
  expect_eq "$STATUS" 0 "status of the chart here"
  expect_quiet_stderr "the chart here"
  expect_eq "$(head -n 1 "$OUT")" "soilohms fall-of-potential: current probe at 100 m (9 readings)" \
    "the chart's title"
  ! grep -q rule_ohm "$OUT" || fail "the row was written beside the chart"
}

test_the_help_example_runs() {
  local example
  run_ok help fall-of-potential --help
  [[ $(awk 'length > 79' "$HARNESS_DIR/help") == "" ]] || fail "help lines over 79 columns"
  example=$(sed -n '/^Example:/,$p' "$HARNESS_DIR/help" | tail -n +2 | sed 's/\\$//' | tr -s ' \n' ' ')
  # shellcheck disable=SC2086
  set -- $example
  shift
  run_ok example "$@"
}

run_all_tests
echo "fall-of-potential: all passed"
