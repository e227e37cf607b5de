#!/usr/bin/env bash
# A survey as an engineer takes it through: readings from a spreadsheet's CSV on standard
# input, the fit as JSON piped into the design of rods in that soil, and the chart of the
# readings and the fitted curve on logarithmic axes. Usage: survey_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
. "$(dirname "$0")/commands_harness.sh"

PLOT_DIR=$(realpath "$(dirname "$0")/../plot")

# Wenner readings of 300 ohm-m down to 1.5 m over 50 ohm-m at 1 to 64 ft, the resistances
# from Sunde's series summed by hand.
cat >"$HARNESS_DIR/readings.csv" <<'CSV'
spacing_ft,resistance_ohm
1,156.023
2,76.0905
4,33.0383
8,10.0594
16,2.31023
32,0.857049
64,0.412212
CSV

test_a_fit_piped_into_rods_designs_them_in_that_soil() {
  local fit options
  timeout 20 "$SOILOHMS" survey --readings - --format json <"$HARNESS_DIR/readings.csv" \
    >"$HARNESS_DIR/fit.json" 2>"$ERR" || fail "the survey failed: $(<"$ERR")"
  expect_quiet_stderr "the survey"
  # The soil columns are named as the options of rods: each becomes --name value.
  options=$(py "$HARNESS_DIR/fit.json" <<'PY'
import json, sys
fit = json.loads(open(sys.argv[1]).read())
for name in ("upper_resistivity_ohm_m", "lower_resistivity_ohm_m", "layer_depth_m"):
    option = "--" + name.rsplit("_", 2 if name.endswith("_ohm_m") else 1)[0].replace("_", "-")
    print(option, repr(fit[name]))
PY
) || fail "the fit is not JSON: $(<"$HARNESS_DIR/fit.json")"
  # shellcheck disable=SC2086
  run rods $options --length 3 --diameter 16 --spacing 3 --format json
  expect_eq "$STATUS" 0 "status of rods in the fitted soil"
  cp "$OUT" "$HARNESS_DIR/fitted.json"
  run rods --upper-resistivity 300 --lower-resistivity 50 --layer-depth 1.5 --length 3 \
    --diameter 16 --spacing 3 --format json
  py "$HARNESS_DIR/fitted.json" "$OUT" <<'PY' || fail "rods in the fitted soil"
import json, sys
fitted, exact = (json.loads(open(path).read()) for path in sys.argv[1:])
for key in ("one_rod_ohm", "two_rods_ohm", "three_rods_ohm", "four_rods_ohm"):
    # A fit within 0.1 % in each parameter moves a rod's resistance by less than that.
    if abs(fitted[key] / exact[key] - 1) > 1e-3:
        sys.exit(f"FAIL: {key} {fitted[key]} in the fitted soil, {exact[key]} in the true one")
PY
}

test_a_semicolon_export_with_decimal_commas_gives_the_same_fit() {
  # The file a spreadsheet in a decimal-comma locale writes: semicolons, CRLF, headings in
  # words with their units in brackets.
  py "$HARNESS_DIR/readings.csv" "$HARNESS_DIR/readings_semicolon.csv" <<'PY'
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
with open(sys.argv[2], "w", newline="") as out:
    writer = csv.writer(out, delimiter=";", lineterminator="\r\n")
    writer.writerow(["Spacing (ft)", "Resistance (Ω)"])
    for row in rows:
        writer.writerow([row["spacing_ft"], row["resistance_ohm"].replace(".", ",")])
PY
  run_ok comma.json survey --readings "$HARNESS_DIR/readings.csv" --format json
  timeout 20 "$SOILOHMS" survey --readings - --format json <"$HARNESS_DIR/readings_semicolon.csv" \
    >"$OUT" 2>"$ERR"
  expect_eq "$?" 0 "status of the survey of the semicolon export"
  expect_quiet_stderr "the survey of the semicolon export"
  py "$HARNESS_DIR/comma.json" "$OUT" <<'PY' || fail "the two exports give different fits"
import json, sys
comma, semicolon = (json.loads(open(path).read()) for path in sys.argv[1:])
if comma != semicolon:
    sys.exit(f"FAIL: {comma} from commas, {semicolon} from semicolons")
PY
}

test_the_chart_shows_the_readings_and_the_fitted_curve_on_log_axes() {
  run survey --readings "$HARNESS_DIR/readings.csv" --plot "$HARNESS_DIR/survey.svg"
  expect_eq "$STATUS" 0 "status of the survey's chart"
  py "$PLOT_DIR" "$HARNESS_DIR/survey.svg" <<'PY' || fail "the survey's chart"
import sys
import xml.etree.ElementTree as ET
sys.path.insert(0, sys.argv[1])
from svg_check import SVG, check, texts_by_class, tick_mapping
root = ET.parse(sys.argv[2]).getroot()
texts = texts_by_class(root)
check(texts["title"] == ["soilohms survey: 300 Ω·m down to 1.5 m, 50 Ω·m below (7 readings)"],
      f"title {texts['title']}")
check(texts["x-label"] == ["Pin spacing (m)"], f"x {texts['x-label']}")
check(texts["y-label"] == ["Apparent resistivity (Ω·m)"], f"y {texts['y-label']}")
to_x, to_y = tick_mapping(root, "x"), tick_mapping(root, "y")
# The log axes: a decade is as wide at 1 to 10 m as at 10 to 100 m.
check(abs((to_x(10) - to_x(1)) - (to_x(100) - to_x(10))) < 0.5, "the x axis is not logarithmic")
groups = [g for g in root.iter(SVG + "g") if g.get("class") == "series"]
check(len(groups) == 2, f"{len(groups)} series")
readings, curve = groups
check(not readings.findall(SVG + "polyline"), "the readings are joined by a line")
marks = readings.findall(SVG + "circle")
check(len(marks) == 7, f"{len(marks)} marks")
# The first reading: 1 ft, 2 pi 0.3048 156.023 = 298.8 ohm-m.
cx, cy = float(marks[0].get("cx")), float(marks[0].get("cy"))
check(abs(cx - to_x(0.3048)) < 1 and abs(cy - to_y(298.8)) < 1, f"the first mark at {cx},{cy}")
check(curve.findall(SVG + "polyline"), "no fitted curve")
PY
}

test_the_fitted_curve_runs_from_the_least_spacing_to_the_widest() {
  run survey --readings "$HARNESS_DIR/readings.csv" --plot "$HARNESS_DIR/curve.svg"
  expect_eq "$STATUS" 0 "status of the survey's chart"
  py "$PLOT_DIR" "$HARNESS_DIR/curve.svg" <<'PY' || fail "the fitted curve's ends"
import sys
import xml.etree.ElementTree as ET
sys.path.insert(0, sys.argv[1])
from svg_check import SVG, check, tick_mapping
root = ET.parse(sys.argv[2]).getroot()
to_x = tick_mapping(root, "x")
curve = [g for g in root.iter(SVG + "g") if g.get("class") == "series"][1]
points = [tuple(map(float, p.split(","))) for polyline in curve.findall(SVG + "polyline")
          for p in polyline.get("points").split()]
# 1 ft and 64 ft. The points are written to a tenth of a pixel; one step short of either
# end, of 200 over the six doublings, would be 2.7 pixels.
for (x, _), spacing in ((points[0], 0.3048), (points[-1], 64 * 0.3048)):
    check(abs(x - to_x(spacing)) < 0.2, f"the curve ends at {x}, not at {spacing} m ({to_x(spacing)})")
check(all(b[0] > a[0] for a, b in zip(points, points[1:])), "the curve does not run left to right")
PY
}

test_each_reading_is_a_block_of_2_by_2_braille_dots() {
  # 2 pi a R of 100 and 400 ohm-m in turn at spacings doubling from 1 to 32 m: marks well
  # above and below the uniform soil's line. Through a pipe, so no colour.
  run survey --spacing 1,2,4,8,16,32 --resistance 15.9155,31.831,3.97887,7.95775,0.994718,1.98944 \
    --plot -
  expect_eq "$STATUS" 0 "status of the braille chart"
  py "$OUT" <<'PY' || fail "the readings' marks: $(<"$OUT")"
import sys
# Braille dot (column, row) of each bit of U+2800 + bits.
BITS = [(0, 0), (0, 1), (0, 2), (1, 0), (1, 1), (1, 2), (0, 3), (1, 3)]
dots, letters, row = set(), [], 0
for line in open(sys.argv[1], encoding="utf-8").read().split("\n"):
    axis = min((line.find(c) for c in "│┤" if c in line), default=-1)
    if axis < 0 or "└" in line:
        continue
    for column, ch in enumerate(line[axis + 1:]):
        code = ord(ch) - 0x2800
        if 0 <= code < 256:
            dots |= {(2 * column + dx, 4 * row + dy) for bit, (dx, dy) in enumerate(BITS)
                     if code >> bit & 1}
        elif ch != " ":
            letters.append(ch)
    row += 1
# The uniform soil's line: the one row of dots across the chart.
rows = {}
for x, y in dots:
    rows[y] = rows.get(y, 0) + 1
line_row = max(rows, key=rows.get)
marks = {d for d in dots if d[1] != line_row}
components = []
while marks:
    todo, part = [marks.pop()], set()
    while todo:
        x, y = todo.pop()
        part.add((x, y))
        for near in [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]:
            if near in marks:
                marks.remove(near)
                todo.append(near)
    components.append(part)
blocks = sorted(min(part) for part in components
                if part == {(min(part)[0] + dx, min(part)[1] + dy) for dx in (0, 1) for dy in (0, 1)})
# The last reading's cell holds the legend's letter A, which covers all or half its mark.
others = [part for part in components if len(part) != 4]
assert "A" in letters, letters
assert len(blocks) == 5 and all(len(part) <= 2 for part in others), (blocks, others)
# At their spacings: the same step along x for each doubling, 400 above 100 in turn.
steps = [b[0] - a[0] for a, b in zip(blocks, blocks[1:])]
assert max(steps) - min(steps) <= 1, steps
lows, highs = [b[1] for b in blocks[0::2]], [b[1] for b in blocks[1::2]]
assert max(highs) < line_row < min(lows), (blocks, line_row)
assert max(highs) - min(highs) <= 1 and max(lows) - min(lows) <= 1, blocks
PY
}

run_all_tests
echo "survey: all passed"
