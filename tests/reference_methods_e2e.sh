#!/usr/bin/env bash
# The reference formulas beside the screens' own: --method on one-rod, rods and plate, and
# the wenner command, through the built program in pipes with the CSV and JSON read back
# by Python. Expected figures are worked by hand from the published formulas (Dwight's
# rod, the arrays of BS 7430, the disk of equal area, Wenner's four pins).
# Usage: reference_methods_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
. "$(dirname "$0")/commands_harness.sh"

cat >"$HARNESS_DIR/rows.py" <<'EOF'
from command_rows import *

def near(what, got, expected, within):
    if abs(got - expected) > within:
        fail(f"{what}: {got} where the hand figure is {expected} (within {within})")
EOF

ROD_10FT=(--resistivity 100 --length 10ft --diameter 0.625in --spacing 6)

# 10 ft x 5/8 in (3.048 m x 15.875 mm) in 100 ohm-m, 6 m apart. By hand: 8L/d = 1536,
# R1 = 100 / (2 pi 3.048) (ln 1536 - 1) = 5.22163 x 6.33694 = 33.09 ohms;
# alpha = 100 / (2 pi 33.0891 x 6) = 0.0801649; R2 = 16.5445 x 1.0801649 = 17.87,
# R3 = 11.0297 x 1.1603298 = 12.80, R4 = 8.27227 x (1 + 2.7071068 alpha) = 10.07.
test_dwight_rods_against_the_hand_figures() {
  run_ok dwight rods "${ROD_10FT[@]}" --method dwight --format json
  py "$HARNESS_DIR/dwight" <<'EOF' || fail "the dwight rods"
import math, sys
from rows import *
rows = json_rows(sys.argv[1])
if len(rows) != 1:
    fail(f"{len(rows)} rows")
r = rows[0]
if list(r) != ["resistivity_ohm_m", "length_m", "diameter_mm", "spacing_m", "method",
               "one_rod_ohm", "two_rods_ohm", "three_rods_ohm", "four_rods_ohm"]:
    fail(f"keys {list(r)}")
if r["method"] != "dwight":
    fail(f"method {r['method']!r}")
for column, figure in (("one_rod_ohm", 33.09), ("two_rods_ohm", 17.87),
                       ("three_rods_ohm", 12.80), ("four_rods_ohm", 10.07)):
    near(column, r[column], figure, 0.005)
# The lambda of each arrangement, back out of the rows: n Rn / R1 = 1 + lambda alpha.
one = r["one_rod_ohm"]
alpha = 100 / (2 * math.pi * one * 6)
for n, column, lam in ((2, "two_rods_ohm", 1), (3, "three_rods_ohm", 2),
                       (4, "four_rods_ohm", 2.7071068)):
    near(f"lambda for {n} rods", (n * r[column] / one - 1) / alpha, lam, 1e-6)
EOF
  # The issue's common rod: 2 m x 16 mm in 100 ohm-m, about 49.4 by the screen's factor
  # against 47.0 by Dwight: 100 / (4 pi) (ln 1000 - 1) = 7.95775 x 5.90776 = 47.01.
  run_ok common rods --resistivity 100 --length 2 --diameter 16 --spacing 4 --method screen,dwight --format csv
  py "$HARNESS_DIR/common" <<'EOF' || fail "the common rod by both methods"
import sys
from rows import *
header, rows = csv_rows(sys.argv[1])
by = {r["method"]: float(r["one_rod_ohm"]) for r in rows}
near("screen", by["screen"], 49.45, 0.005)
near("dwight", by["dwight"], 47.01, 0.005)
EOF
}

# By hand: 2 pi x 3.048 x 33.09 / (ln 1536 - 1) = 633.71 / 6.33694 = 100.00 ohm-m; and
# for a 2 m x 16 mm rod reading 47.01 ohms, 590.73 / 5.90776 = 99.99.
test_dwight_one_rod_turns_the_resistance_back_into_resistivity() {
  run_ok one one-rod --length 3.048,2 --diameter 15.875,16 --resistance 33.09,47.01 --method dwight --format csv
  py "$HARNESS_DIR/one" <<'EOF' || fail "one-rod by Dwight"
import sys
from rows import *
header, rows = csv_rows(sys.argv[1])
if header != ["length_m", "diameter_mm", "resistance_ohm", "method", "resistivity_ohm_m"]:
    fail(f"header {header}")
got = {(r["length_m"], r["diameter_mm"], r["resistance_ohm"]): float(r["resistivity_ohm_m"])
       for r in rows}
near("10 ft rod", got[("3.048", "15.875", "33.09")], 100.00, 0.005)
near("2 m rod", got[("2", "16", "47.01")], 99.99, 0.01)
if len(rows) != 8 or any(r["method"] != "dwight" for r in rows):
    fail(f"{len(rows)} rows")
EOF
}

# A plate of side 1 m as the disk of the same area in 100 ohm-m: r = 1 / sqrt(pi) =
# 0.5641896 m; on the surface 100 / (4r) = 44.31, deeply buried 100 / (8r) = 22.16, upright
# with its centre 0.5 m down 22.1557 x (1 + 0.56419 / (1.25 + 0.56419)) = 29.05. The
# constants, R x S / rho: sqrt(pi) / 4 = 0.443113, sqrt(pi) / 8 = 0.221557, 0.290458.
test_disk_plate_against_the_hand_figures() {
  run_ok disk plate --resistivity 100,250 --side 1,2.5 --method disk --format json
  py "$HARNESS_DIR/disk" <<'EOF' || fail "the disk plate"
import sys
from rows import *
rows = json_rows(sys.argv[1])
if len(rows) != 4:
    fail(f"{len(rows)} rows")
for r in rows:
    rho, side = r["resistivity_ohm_m"], r["side_m"]
    near("surface constant", r["surface_ohm"] * side / rho, 0.443113, 1e-6)
    near("upright constant", r["upright_ohm"] * side / rho, 0.290458, 1e-6)
    near("deep constant", r["deep_ohm"] * side / rho, 0.221557, 1e-6)
    if (rho, side) == (100, 1):
        near("surface", r["surface_ohm"], 44.31, 0.005)
        near("upright", r["upright_ohm"], 29.05, 0.005)
        near("deep", r["deep_ohm"], 22.16, 0.005)
EOF
}

# `--method screen` is the screens' arithmetic: every digit as without --method, and
# without --method no method column at all.
test_the_screen_method_is_the_screens_own() {
  local sweep command
  for sweep in "one-rod --length 0.5:3:0.5 --diameter 12,16 --resistance 25,50" \
    "rods --resistivity 100,250 --length 1:3:0.5 --diameter 16 --spacing 3,8" \
    "plate --resistivity 0:1000:250 --side 0.5,1"; do
    command=${sweep%% *}
    # shellcheck disable=SC2086
    run_ok plain $sweep --format csv
    # shellcheck disable=SC2086
    run_ok screen $sweep --method screen --format csv
    py "$HARNESS_DIR/plain" "$HARNESS_DIR/screen" "$command" <<'EOF' || fail "$command --method screen"
import sys
from rows import *
plain_header, plain = csv_rows(sys.argv[1])
header, screen = csv_rows(sys.argv[2])
if "method" in plain_header:
    fail(f"a method column without --method: {plain_header}")
inputs = {"one-rod": 3, "rods": 4, "plate": 2}[sys.argv[3]]
if header != plain_header[:inputs] + ["method"] + plain_header[inputs:]:
    fail(f"header {header} against {plain_header}")
if len(screen) != len(plain) or any(r.pop("method") != "screen" for r in screen):
    fail("the method column")
if screen != plain:
    fail("the figures differ from those without --method")
EOF
  done
}

# --method sweeps as any list: nested where it was written.
test_methods_nest_in_the_order_written() {
  run_ok first rods --method screen,dwight --resistivity 100 --length 2,3 --diameter 16 --spacing 4 --format json
  run_ok last rods --resistivity 100 --length 2,3 --diameter 16 --spacing 4 --method dwight,screen --format json
  py "$HARNESS_DIR/first" "$HARNESS_DIR/last" <<'EOF' || fail "the order of the methods"
import sys
from rows import *
first = [(r["method"], r["length_m"]) for r in json_rows(sys.argv[1])]
last = [(r["method"], r["length_m"]) for r in json_rows(sys.argv[2])]
if first != [("screen", 2), ("screen", 3), ("dwight", 2), ("dwight", 3)]:
    fail(f"written first: {first}")
if last != [("dwight", 2), ("screen", 2), ("dwight", 3), ("screen", 3)]:
    fail(f"written last: {last}")
EOF
  run rods --resistivity 100 --length 2 --diameter 16 --spacing 2,1 --method dwight
  expect_eq "$STATUS" 0 "status of close rods by Dwight"
  expect_eq "$(<"$ERR")" "soilohms rods: warning for 1 of 2 rows: rods spaced closer than their length; the formulas for two to four rods take them to be at least a rod's length apart" \
    "the warning of close rods by Dwight"
  run rods --resistivity 100 --length 2 --diameter 0 --spacing 4 --method screen,dwight --format csv
  expect_eq "$STATUS" 200 "status of a zero diameter by both methods"
  expect_eq "$(<"$ERR")" "soilohms rods: 2 of 2 rows not worked out: division by zero (run-time error 200)" \
    "the fault of a zero diameter by both methods"
}

# Wenner, A = 3 m, R = 5.3 ohms: 2 pi x 3 x 5.3 = 99.90 ohm-m. Pins 0.3 m deep:
# 4 pi x 3 x 5.3 / (1 + 6 / 3.05941 - 3 / 3.01496) = 199.805 / 1.96613 = 101.62.
test_wenner_against_the_hand_figures() {
  run_ok wenner wenner --spacing 3,3.048 --resistance 5.3 --pin-depth 0,0.3,0.3048 --format csv
  py "$HARNESS_DIR/wenner" <<'EOF' || fail "wenner"
import math, sys
from rows import *
header, rows = csv_rows(sys.argv[1])
if header != ["spacing_m", "resistance_ohm", "pin_depth_m", "resistivity_ohm_m"]:
    fail(f"header {header}")
got = {(r["spacing_m"], r["pin_depth_m"]): float(r["resistivity_ohm_m"]) for r in rows}
if sorted(got) != sorted((a, b) for a in ("3", "3.048") for b in ("0", "0.3", "0.3048")):
    fail(f"rows {sorted(got)}")
near("surface pins", got[("3", "0")], 99.90, 0.005)
near("pins 0.3 m deep", got[("3", "0.3")], 101.62, 0.005)
near("10 ft apart at the surface", got[("3.048", "0")], 2 * math.pi * 3.048 * 5.3, 1e-6)
# Pins a tenth of the spacing deep read 1.6 % above the surface form, whatever the spacing.
near("the depth's share", got[("3.048", "0.3048")] / got[("3.048", "0")],
     got[("3", "0.3")] / got[("3", "0")], 1e-9)
EOF
  # 10 ft and 1 ft are 3.048 m and 0.3048 m.
  run_ok feet wenner --spacing 10ft --resistance 5.3 --pin-depth 1ft --format csv
  expect_eq "$(tail -n 1 "$HARNESS_DIR/feet")" "$(grep '^3.048,5.3,0.3048,' "$HARNESS_DIR/wenner")" \
    "the row in feet"
  # Pins ever shallower come to the surface form.
  run_ok shallow wenner --spacing 3 --resistance 5.3 --pin-depth 1e-6 --format json
  py "$HARNESS_DIR/shallow" <<'EOF' || fail "wenner with shallow pins"
import sys
from rows import *
near("pins 1 um deep", json_rows(sys.argv[1])[0]["resistivity_ohm_m"], 99.9026, 1e-4)
EOF
  run wenner --spacing 3 --resistance 5.3
  expect_eq "$(sed -n 2p "$OUT")" "     3.00            5.30         0.00               99.9" "the table row"
}

# Arguments (split at blanks) | the one line on standard error
BAD_COMMAND_LINES=(
  "rods --resistivity 100 --length 2 --diameter 16 --spacing 4 --method bs7430|soilohms rods: --method 'bs7430': not a method; use screen or dwight, or a list of them as in screen,dwight"
  "plate --resistivity 100 --side 1 --method screen,dwight|soilohms plate: --method 'screen,dwight': not a method; use screen or disk, or a list of them as in screen,disk"
  "one-rod --length 2 --diameter 16 --resistance 50 --method Dwight|soilohms one-rod: --method 'Dwight': not a method; use screen or dwight, or a list of them as in screen,dwight"
  "one-rod --length 2 --diameter 16 --resistance 50 --method=|soilohms one-rod: --method '': not a method; use screen or dwight, or a list of them as in screen,dwight"
  "one-rod --length 2 --diameter 16 --resistance 50 --method|soilohms one-rod: --method needs a value; try screen or dwight"
  "plate --resistivity 100 --side 1 --method disk --method screen|soilohms plate: --method given twice; give one list instead, as in --method screen,disk"
  "radials --resistivity 100 --length 10 --diameter 2 --depth 100 --method screen|soilohms radials: unknown option '--method'; try 'soilohms radials --help'"
  "three-rod --length 2 --diameter 16 --leads 0 --ab 1 --ac 1 --bc 1 --method screen|soilohms three-rod: unknown option '--method'; try 'soilohms three-rod --help'"
  "wenner --spacing 3 --resistance 5.3 --method screen|soilohms wenner: unknown option '--method'; try 'soilohms wenner --help'"
  "wenner --resistance 5.3|soilohms wenner: --spacing is missing; give the spacing between neighbouring pins, as in 10, 10m or 33ft"
  "wenner --spacing 3 --resistance 5.3 --pin-depth 1ohm|soilohms wenner: --pin-depth '1ohm': 'ohm' is not a unit for a length; use mm, cm, m, in or ft"
  "wenner --spacing 3 --resistance 5.3 --pin 0.1 --pin 0.2|soilohms wenner: --pin-depth given twice; give one list instead, as in --pin-depth 5,10"
)

test_bad_command_lines_get_one_line_nothing_out_and_2() {
  expect_usage_errors "${BAD_COMMAND_LINES[@]}"
}

# Each command with methods lists them with a formula; wenner is a command of its own.
test_help_lists_the_methods_and_wenner() {
  local entry command method
  for entry in "one-rod screen dwight" "rods screen dwight" "plate screen disk"; do
    read -r command method _ <<<"$entry"
    run_ok help "$command" --help
    grep -q '^  --method M  .*screen or' "$HARNESS_DIR/help" || fail "$command --help has no --method"
    for method in ${entry#* }; do
      grep -Eq "^  $method +[^ ].*[=(]" "$HARNESS_DIR/help" || fail "$command --help gives no formula for $method"
    done
    [[ $(awk 'length > 79' "$HARNESS_DIR/help") == "" ]] || fail "$command --help has lines over 79 columns"
  done
  for command in three-rod radials wenner; do
    run_ok help "$command" --help
    ! grep -q -- '--method' "$HARNESS_DIR/help" || fail "$command --help offers --method"
  done
  run_ok usage --help
  grep -q '^  wenner  ' "$HARNESS_DIR/usage" || fail "soilohms --help does not list wenner"
  run_ok help wenner --help
  [[ $(awk 'length > 79' "$HARNESS_DIR/help") == "" ]] || fail "wenner --help has lines over 79 columns"
  grep -q '^Columns: spacing_m resistance_ohm pin_depth_m resistivity_ohm_m$' "$HARNESS_DIR/help" ||
    fail "wenner --help columns: $(grep Columns "$HARNESS_DIR/help")"
  # shellcheck disable=SC2046
  run_ok example $(sed -n '/^Example:/,$p' "$HARNESS_DIR/help" | tail -n +2 | sed 's/^ *soilohms//')
  expect_eq "$(wc -l <"$HARNESS_DIR/example")" 2 "lines of the wenner example"
}

run_all_tests
echo "reference methods: all passed"
