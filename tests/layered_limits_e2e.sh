#!/usr/bin/env bash
# The layered rods and radials at the edges of their range, through the built program in
# pipes with the CSV and JSON read back by Python: thin crusts over soil of a very
# different resistivity, equal soils, wires out of the ground and rods of no length.
# Usage: layered_limits_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
. "$(dirname "$0")/commands_harness.sh"

cat >"$HARNESS_DIR/rows.py" <<'EOF'
import math
from command_rows import *

RESULTS = ("one_rod_ohm", "two_rods_ohm", "three_rods_ohm", "four_rods_ohm", "resistance_ohm")

def figures(row):
    return {k: row[k] for k in RESULTS if k in row}

def between(what, r, upper, lower, unit):
    # Rayleigh's monotony: between the figures in uniform rho1 and in uniform rho2, each
    # rho times the figure in 1 ohm-m.
    low, high = sorted((upper * unit, lower * unit))
    if not (isinstance(r, float) and math.isfinite(r) and low <= r <= high):
        fail(f"{what}: {r} outside [{low}, {high}]")
EOF

# 1 and 5 cm of 10000 ohm-m over 10 ohm-m, and the reverse, for rods of 3 and 30 m: each
# figure there, and between those of the same rods in uniform soil of either resistivity
# (the layered command with equal resistivities, in soil of 1 ohm-m).
test_rods_through_thin_crusts_give_figures() {
  run_ok crusts rods --upper-resistivity 10000,10 --lower-resistivity 10,10000 \
    --layer-depth 0.01,0.05 --length 3,30 --diameter 16 --spacing 3 --format json
  run_ok unit rods --upper-resistivity 1 --lower-resistivity 1 --layer-depth 1 \
    --length 3,30 --diameter 16 --spacing 3 --format json
  py "$HARNESS_DIR/crusts" "$HARNESS_DIR/unit" <<'EOF' || fail "rods through thin crusts"
import sys
from rows import *
unit = {r["length_m"]: figures(r) for r in json_rows(sys.argv[2])}
rows = [r for r in json_rows(sys.argv[1])
        if r["upper_resistivity_ohm_m"] != r["lower_resistivity_ohm_m"]]
if len(rows) != 8:
    fail(f"{len(rows)} rows of unequal soils")
for r in rows:
    for column, figure in figures(r).items():
        between(f"{column} of {r}", figure, r["upper_resistivity_ohm_m"],
                r["lower_resistivity_ohm_m"], unit[r["length_m"]][column])
EOF
}

# Sixteen radials of a kilometre, 10 cm deep under 5 cm of 19999 ohm-m over 1 ohm-m
# (K = -0.9999).
test_long_radials_under_a_thin_crust_give_a_figure() {
  run_ok crust radials --upper-resistivity 19999 --lower-resistivity 1 --layer-depth 0.05 \
    --length 1000 --diameter 2 --depth 100 --count 16 --format csv
  run_ok unit radials --upper-resistivity 1 --lower-resistivity 1 --layer-depth 0.05 \
    --length 1000 --diameter 2 --depth 100 --count 16 --format csv
  py "$HARNESS_DIR/crust" "$HARNESS_DIR/unit" <<'EOF' || fail "long radials under a crust"
import sys
from rows import *
_, rows = csv_rows(sys.argv[1])
_, unit = csv_rows(sys.argv[2])
between("16 radials", float(rows[0]["resistance_ohm"]), 19999, 1,
        float(unit[0]["resistance_ohm"]))
EOF
}

# Equal resistivities are one soil: every depth of the boundary gives the same digits, the
# rods' no less where the boundary would cut them than where it lies below them.
test_equal_soils_give_one_figure_whatever_the_depth() {
  run_ok rods rods --upper-resistivity 100 --lower-resistivity 100 \
    --layer-depth 0.01,0.5,1.5,3,1000 --length 3 --diameter 16 --spacing 3 --format csv
  run_ok radials radials --upper-resistivity 100 --lower-resistivity 100 \
    --layer-depth 0.01,0.05,0.5,1000 --length 10 --diameter 2 --depth 100 --count 4 --format csv
  py "$HARNESS_DIR/rods" "$HARNESS_DIR/radials" <<'EOF' || fail "equal soils"
import sys
from rows import *
for path in sys.argv[1:]:
    _, rows = csv_rows(path)
    seen = {tuple(figures(r).values()) for r in rows}
    if len(rows) < 4 or len(seen) != 1:
        fail(f"{path}: {len(rows)} rows with {len(seen)} different figures: {seen}")
EOF
}

# A wire no deeper than its radius stands out of the ground: that row has no figure, a
# warning says why, and the status is the fault's.
test_wire_out_of_the_ground_is_refused() {
  run_into wires 207 radials --upper-resistivity 100 --lower-resistivity 50 --layer-depth 1 \
    --length 10 --diameter 2 --depth 0.5,1,1.5 --count 4 --format json
  grep -q '^soilohms radials: warning for 2 of 3 rows: .*stands out of the ground' "$ERR" ||
    fail "no warning for the wires out of the ground: $(<"$ERR")"
  py "$HARNESS_DIR/wires" <<'EOF' || fail "wires out of the ground"
import sys
from rows import *
rows = json_rows(sys.argv[1])
got = [(r["depth_mm"], r["resistance_ohm"], r.get("error", "")) for r in rows]
if [g[1] is None for g in got] != [True, True, False] or "207" not in got[0][2]:
    fail(f"rows {got}")
EOF
}

# A rod of 1e-300 m, and of 1e-20 m, whose logarithm in the screen's formula rounds to 0:
# out of range for the screen's formula and Dwight's, no convergence for the segments,
# never a resistance of zero or below.
test_vanishing_rods_give_no_zero_resistance() {
  local entry soil status
  for entry in "205|--resistivity 100 --length 1e-300" "205|--resistivity 100 --length 1e-20" \
    "205|--resistivity 100 --length 1e-300 --method dwight" \
    "208|--upper-resistivity 100 --lower-resistivity 50 --layer-depth 1 --length 1e-300"; do
    IFS='|' read -r status soil <<<"$entry"
    # shellcheck disable=SC2086
    run_into tiny "$status" rods $soil --diameter 16 --spacing 3 --format csv
    py "$HARNESS_DIR/tiny" <<'EOF' || fail "a rod of 1e-300 m in $soil"
import sys
from rows import *
_, rows = csv_rows(sys.argv[1])
if [v for v in figures(rows[0]).values() if v != ""]:
    fail(f"figures {figures(rows[0])}")
EOF
  done
}

run_all_tests
echo "layered limits: all passed"
