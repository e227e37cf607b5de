#!/usr/bin/env bash
# The commands as scripts meet them: the built program in pipes, its CSV and JSON read back
# by Python's csv and json modules and its figures checked against the formulas worked
# again in Python; the errors table; faults and warnings in sweeps; a reader that goes away
# and a disk that is full. Usage: commands_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
. "$(dirname "$0")/commands_harness.sh"

# Each formula in the order of operations the program follows, in Python's doubles: every
# figure must agree to all but its last bits (see CLOSE).
cat >"$HARNESS_DIR/formulas.py" <<'EOF'
import math
from command_rows import csv_rows as read_csv, fail, json_rows
PI = 3.14159265359

def rod_log(x):
    return math.log(math.sqrt(x * x + 1) + x)

def one_rod(r):
    u = rod_log(2000 * r["length_m"] / r["diameter_mm"])
    return {"resistivity_ohm_m": 2 * PI * r["length_m"] * r["resistance_ohm"] / u}

def three_rod(r):
    t, ab, ac, bc = r["leads_ohm"], r["ab_ohm"], r["ac_ohm"], r["bc_ohm"]
    a, b, c = (ab + ac - bc - t) / 2, (ab + bc - ac - t) / 2, (ac + bc - ab - t) / 2
    k = rod_log(2000 * r["length_m"] / r["diameter_mm"]) / 2 / PI / r["length_m"]
    return {"rod_a_ohm": a, "rod_b_ohm": b, "rod_c_ohm": c,
            "resistivity_ohm_m": (a + b + c) / 3 / k}

def plate(r):
    rho, s = r["resistivity_ohm_m"], r["side_m"]
    return {"surface_ohm": rho / s / 1.7725, "upright_ohm": rho / s / 2.557,
            "deep_ohm": rho / s / 3.545}

def rods(r):
    rho, l, d, s = r["resistivity_ohm_m"], r["length_m"], r["diameter_mm"], r["spacing_m"]
    one = rho / 2 / PI / l * rod_log(2000 * l / d)
    lam = math.log(2000 * l / d)
    a = math.log(l / s + 1)
    b = math.log(l / s / 1.4142 + 1)
    return {"one_rod_ohm": one, "two_rods_ohm": (a / lam + 1) * one / 2,
            "three_rods_ohm": (a * 2 / lam + 1) * one / 3,
            "four_rods_ohm": ((a * 2 + b) / lam + 1) * one / 4}

def radials(r):
    rho, l, d, h, n = (r["resistivity_ohm_m"], r["length_m"], r["diameter_mm"], r["depth_mm"],
                       r["count"])
    series = 0.022 * l / d / d / n
    f = math.log(2000 * l / math.sqrt(d * h)) + n * PI / 4 - 1.8
    leakage = rho / n / PI / l * f
    gamma = min(math.sqrt(series / leakage), 30)
    up, down = math.exp(gamma), math.exp(-gamma)
    return {"resistance_ohm": math.sqrt(leakage * series) * ((up + down) / (up - down)),
            "disk_ohm": rho / 4 / l}

FORMULAS = {"one-rod": one_rod, "three-rod": three_rod, "plate": plate, "rods": rods,
            "radials": radials}
COLUMNS = {
    "one-rod": "length_m diameter_mm resistance_ohm resistivity_ohm_m",
    "three-rod": "length_m diameter_mm leads_ohm ab_ohm ac_ohm bc_ohm rod_a_ohm rod_b_ohm "
                 "rod_c_ohm resistivity_ohm_m",
    "plate": "resistivity_ohm_m side_m surface_ohm upright_ohm deep_ohm",
    "rods": "resistivity_ohm_m length_m diameter_mm spacing_m one_rod_ohm two_rods_ohm "
            "three_rods_ohm four_rods_ohm",
    "radials": "resistivity_ohm_m length_m diameter_mm depth_mm count resistance_ohm disk_ohm",
    "terrains": "terrain resistivity_ohm_m permittivity lower_bound",
    "materials": "material resistivity_ohm_m",
}

def csv_rows(path):
    data = open(path, "rb").read()
    if data.count(b"\n") != data.count(b"\r\n"):
        fail("CSV lines do not all end in CRLF")
    return read_csv(path)

def numbers(row):
    return {k: (float(v) if v not in ("", None) and k not in ("terrain", "material", "error")
                else v) for k, v in row.items()}

# The program's exp and log are its own, within half an ulp or so of the true value, and
# Python's are the C library's: the two may differ in the last bit, and coth of a small
# gamma magnifies that about a thousandfold. Any slip in a formula moves a figure far more.
CLOSE = 1e-12

def expect_figures(command, row):
    expected = FORMULAS[command](row)
    for column, value in expected.items():
        if not math.isclose(row[column], value, rel_tol=CLOSE, abs_tol=0):
            fail(f"{command} {column}: {row[column]!r} where the formula gives {value!r}")
EOF

# A sweep of each calculator, every row in CSV and in JSON, its figures the formulas'.
SWEEPS=(
  "one-rod --length 0.5:3:0.5 --diameter 12,16,20mm --resistance 25,50.5,200"
  "three-rod --length 2,3 --diameter 16 --leads 0,0.6 --ab 95 --ac 120,110 --bc 135,140"
  "plate --resistivity 0:1000:125 --side 0.25,0.5,1,2"
  "rods --resistivity 100,250 --length 1:3:0.5 --diameter 12,16 --spacing 3,4,8"
  "radials --resistivity 10,100,1000 --length 5:30:5ft --diameter 12,14awg --depth 50,100"
)

test_csv_and_json_carry_every_digit_of_each_row() {
  local sweep command
  for sweep in "${SWEEPS[@]}"; do
    command=${sweep%% *}
    echo "#   soilohms $sweep"
    # shellcheck disable=SC2086
    run $sweep --format csv
    expect_eq "$STATUS" 0 "status of $command as CSV"
    expect_quiet_stderr "$command"
    cp "$OUT" "$HARNESS_DIR/csv"
    # shellcheck disable=SC2086
    run $sweep --format json
    expect_eq "$STATUS" 0 "status of $command as JSON"
    py "$command" "$HARNESS_DIR/csv" "$OUT" <<'EOF' || fail "$command: the rows do not read back"
import sys
from formulas import *
command, csv_path, json_path = sys.argv[1:]
header, from_csv = csv_rows(csv_path)
from_json = json_rows(json_path)
if header != COLUMNS[command].split():
    fail(f"CSV header {header}")
if len(from_csv) != len(from_json) or len(from_csv) < 8:
    fail(f"{len(from_csv)} CSV rows and {len(from_json)} JSON rows")
for text_row, json_row in zip(from_csv, from_json):
    if list(json_row) != header:
        fail(f"JSON keys {list(json_row)}")
    row = numbers(text_row)
    if row != json_row:
        fail(f"CSV {row} and JSON {json_row} differ")
    expect_figures(command, row)
EOF
  done
}

test_sweeps_nest_in_the_order_written_with_units_applied() {
  run radials --length 5:30:5ft --resistivity 100,200 --diameter 14awg --depth 4in --format csv
  expect_eq "$STATUS" 0 "status of the radial sweep"
  py "$OUT" <<'EOF' || fail "the sweep's order or units"
import sys
from formulas import *
header, rows = csv_rows(sys.argv[1])
rows = [numbers(r) for r in rows]
counts = [1, 2, 3, 4, 5, 6, 7, 8, 10, 20, 30, 40, 50, 60, 70, 80]
# 5, 10, ... 30 ft in metres; 4 in = 101.6 mm; 14awg = 0.127 mm * 92^(22/39) = 1.627727 mm.
lengths = [1.524, 3.048, 4.572, 6.096, 7.62, 9.144]
expected = [(l, rho, n) for l in lengths for rho in (100, 200) for n in counts]
got = [(r["length_m"], r["resistivity_ohm_m"], r["count"]) for r in rows]
if got != expected:
    fail(f"order {got[:20]}...")
if any(abs(r["diameter_mm"] - 1.627727) > 1e-6 or r["depth_mm"] != 101.6 for r in rows):
    fail("diameter or depth")
EOF
  run radials --count 1:3 --resistivity 100 --length 10,20 --diameter 2 --depth 100 --format json
  py "$OUT" <<'EOF' || fail "a --count written first turns slowest"
import sys
from formulas import *
got = [(r["count"], r["length_m"]) for r in json_rows(sys.argv[1])]
if got != [(1, 10), (1, 20), (2, 10), (2, 20), (3, 10), (3, 20)]:
    fail(f"order {got}")
EOF
}

# Arguments (split at blanks) | the one line on standard error
BAD_COMMAND_LINES=(
  "radials --resistivity 100 --length 10x --diameter 2 --depth 100|soilohms radials: --length '10x': not a length; try 10, 10m or 33ft"
  "radials --resistivity 100 --length=10ohm --diameter 2 --depth 100|soilohms radials: --length '10ohm': 'ohm' is not a unit for a length; use mm, cm, m, in or ft"
  "radials --resistivity 100mm --length 10 --diameter 2 --depth 100|soilohms radials: --resistivity '100mm': 'mm' is not a unit for a resistivity; use ohm-m, ohm-cm, mS/m or S/m"
  "plate --resistivity 0mS/m --side 1|soilohms plate: --resistivity '0mS/m': a conductivity of zero, or as near it, has no finite resistivity"
  "rods --resistivity 100 --length 2 --diameter 14awg --spacing 4|soilohms rods: --diameter '14awg': 'awg' is not a unit for a length; use mm, cm, m, in or ft"
  "radials --resistivity 100 --length 10 --diameter 41awg --depth 100|soilohms radials: --diameter '41awg': not a wire gauge; use 0000, 000, 00, 0 or 1 to 40, as in 12awg"
  "radials --resistivity 100 --length inf --diameter 2 --depth 100|soilohms radials: --length 'inf': not a length; try 10, 10m or 33ft"
  "radials --resistivity 100 --length 30:5 --diameter 2 --depth 100|soilohms radials: --length '30:5': the range is empty: its step leads away from LAST (to count down, give a negative step, as in 30:5:-5)"
  "radials --resistivity 100 --length 1:10:0 --diameter 2 --depth 100|soilohms radials: --length '1:10:0': the step is zero; a range is FIRST:LAST:STEP, as in 5:30:5"
  "radials --resistivity 100 --length 0:1e12 --diameter 2 --depth 100|soilohms radials: --length '0:1e12': more than 1000000000 values in the range"
  "radials --resistivity 100 --length 10 --diameter 2 --depth 100 --count 0|soilohms radials: --count '0': not a number of radials; try 16, 4,8,16 or 10:80:10 (whole numbers from 1 to 1000)"
  "radials --resistivity 100 --length 10 --diameter 2 --depth 100 --count 1001|soilohms radials: --count '1001': not a number of radials; try 16, 4,8,16 or 10:80:10 (whole numbers from 1 to 1000)"
  "radials --resistivity 100 --length 10 --diameter 2 --depth 100 --count 2.5|soilohms radials: --count '2.5': not a number of radials; try 16, 4,8,16 or 10:80:10 (whole numbers from 1 to 1000)"
  "radials --resistivity 100 --length 10 --diameter 2 --depth 100 --count 16m|soilohms radials: --count '16m': a number of radials takes no unit"
  "radials --resistivity 100 --length 10 --diameter 2|soilohms radials: --depth is missing; give the depth of the wires below the surface, as in 2, 2mm or 0.08in"
  "plate --resistivity 100 --side|soilohms plate: --side needs a value; try 10, 10m or 33ft"
  "plate --resistivity 100 --side 1 --format xml|soilohms plate: --format 'xml': not a format; try table, csv or json"
  "plate --resistivity 100 --side 1 --format|soilohms plate: --format needs a value; try table, csv or json"
  "plate --resistivity 100 --side 1 --format csv --format json|soilohms plate: --format given twice"
  "plate --resistivity 100 --side 1 --sides 2|soilohms plate: unknown option '--sides'; try 'soilohms plate --help'"
  "plate --resistivity 100 --side 1 -s 2|soilohms plate: unknown option '-s'; try 'soilohms plate --help'"
  "radials --resistivity 100 --length 10 --d 2 --depth 100|soilohms radials: ambiguous option '--d': --diameter or --depth"
  "one-rod --length 1 --length 2 --diameter 16 --resistance 50|soilohms one-rod: --length given twice; give one list instead, as in --length 5,10"
  "one-rod --length 1 --diameter 16 --resistance 50 extra|soilohms one-rod: unexpected argument 'extra'; try 'soilohms one-rod --help'"
  "one-rod --help=yes|soilohms one-rod: --help takes no value"
  "terrains --count 5|soilohms terrains: unknown option '--count'; try 'soilohms terrains --help'"
  "materials table|soilohms materials: unexpected argument 'table'; try 'soilohms materials --help'"
  "rod --length 1|soilohms: unknown command 'rod'; try 'soilohms --help'"
)

test_bad_command_lines_get_one_line_nothing_out_and_2() {
  expect_usage_errors "${BAD_COMMAND_LINES[@]}"
}

test_a_fault_in_a_sweep_leaves_the_other_rows() {
  local sweep=(radials --resistivity 100 --length 10 --diameter 2,0,-2,2 --depth 100 --count 1,2)
  run "${sweep[@]}" --format json
  expect_eq "$STATUS" 200 "status: the first fault met, a division by zero"
  expect_eq "$(<"$ERR")" "soilohms radials: 2 of 8 rows not worked out: division by zero (run-time error 200)
soilohms radials: 2 of 8 rows not worked out: square root of a negative number, or logarithm of zero or a negative number (run-time error 207)" \
    "one message for each kind of fault"
  py "$OUT" <<'EOF' || fail "the rows of the sweep with faults"
import sys
from formulas import *
rows = json_rows(sys.argv[1])
if [r["diameter_mm"] for r in rows] != [2, 2, 0, 0, -2, -2, 2, 2]:
    fail("not every row was written")
for r in rows:
    if r["diameter_mm"] > 0:
        if "error" in r:
            fail(f"error in {r}")
        expect_figures("radials", r)
    else:
        fault = "200: division by zero" if r["diameter_mm"] == 0 else "207: square root"
        if r["resistance_ohm"] is not None or r["disk_ohm"] is not None:
            fail(f"a result in {r}")
        if not r["error"].startswith("error " + fault):
            fail(f"error {r['error']!r}")
EOF
  run "${sweep[@]}" --format csv
  expect_eq "$STATUS" 200 "status as CSV"
  py "$OUT" <<'EOF' || fail "the CSV rows of the sweep with faults"
import sys
from formulas import *
header, rows = csv_rows(sys.argv[1])
if header != COLUMNS["radials"].split() or len(rows) != 8:
    fail(f"{header} and {len(rows)} rows")
for r in rows:
    empty = r["diameter_mm"] in ("0", "-2")
    if empty != (r["resistance_ohm"] == "" and r["disk_ohm"] == ""):
        fail(f"results of {r}")
EOF
  run "${sweep[@]}"
  expect_eq "$(grep -c 'error 200: division by zero$' "$OUT")" 2 "table rows with the fault in words"
  expect_eq "$(grep -Ec '^ +100\.0 +10\.0 +2\.0 +100 +[12] +[0-9.]+ +2\.5$' "$OUT")" 4 \
    "table rows worked out"
}

# Rods of no length fault at the first result, rods no distance apart after the first:
# rows that stop short at either place and whole rows between them, their leading inputs
# unchanged from the row before. Each row has the results the formulas give up to where
# it stops and empty fields after, never a figure of the row before.
test_rows_that_stop_short_mid_row_leave_empty_fields_after() {
  run rods --resistivity 100 --length 0,2,0,2 --diameter 16 --spacing 0,3 --format csv
  expect_eq "$STATUS" 200 "status of rods with faults mid-row"
  py "$OUT" <<'EOF' || fail "the rows that stop short"
import sys
from formulas import *
header, rows = csv_rows(sys.argv[1])
results = header[4:]
if len(rows) != 8:
    fail(f"{len(rows)} rows")
for r in rows:
    produced = 0 if r["length_m"] == "0" else 1 if r["spacing_m"] == "0" else 4
    if [r[c] != "" for c in results] != [True] * produced + [False] * (4 - produced):
        fail(f"the results of {r}")
    expected = rods(numbers(r)) if produced == 4 else {}
    if produced == 1:
        expected = {"one_rod_ohm": 100 / 2 / PI / 2 * rod_log(2000 * 2 / 16)}
    for column, value in expected.items():
        if not math.isclose(float(r[column]), value, rel_tol=CLOSE):
            fail(f"{column} of {r}: {value} by the formula")
EOF
}

test_a_single_case_fault_ends_with_its_number() {
  run one-rod --length 1.5 --diameter 0 --resistance 50 --format json
  expect_eq "$STATUS" 200 "status of a zero diameter"
  expect_eq "$(<"$ERR")" "soilohms one-rod: division by zero (run-time error 200)" "the message"
  expect_eq "$(<"$OUT")" '{"length_m":1.5,"diameter_mm":0,"resistance_ohm":50,"resistivity_ohm_m":null,"error":"error 200: division by zero"}' \
    "the row"
  run rods --resistivity 100 --length 2 --diameter 16 --spacing 0 --format csv
  expect_eq "$STATUS" 200 "status of a zero spacing"
  py "$OUT" <<'EOF' || fail "one rod is worked out before the spacing faults"
import sys
from formulas import *
header, rows = csv_rows(sys.argv[1])
r = rows[0]
if abs(float(r["one_rod_ohm"]) - 49.46) > 0.01 or r["two_rods_ohm"] != "" or r["four_rods_ohm"] != "":
    fail(f"{r}")
EOF
}

test_warnings_come_once_per_kind_and_the_rows_still_go_out() {
  run radials --resistivity 100 --length 0.1,10 --diameter 2 --depth 1,100 --count 4
  expect_eq "$STATUS" 0 "status with warnings"
  expect_eq "$(wc -l <"$OUT")" 5 "header and four rows"
  expect_eq "$(<"$ERR")" "soilohms radials: warning for 2 of 4 rows: the depth is not more than the wire diameter (the formula takes Depth > Wire diameter)
soilohms radials: warning for 1 of 4 rows: the length is not more than 5 times the depth (the formula takes Length > 5 times Depth)" \
    "radial warnings"
  run rods --resistivity 100 --length 2 --diameter 16 --spacing 1
  expect_eq "$STATUS" 0 "status of close rods"
  expect_eq "$(<"$ERR")" "soilohms rods: warning: rods spaced closer than their length; the formulas for two to four rods take them to be at least a rod's length apart" \
    "rods warning"
  run three-rod --length 2 --diameter 16 --leads 0.6 --ab 95 --ac 120 --bc 250,260
  expect_eq "$STATUS" 0 "status of a negative rod"
  expect_eq "$(<"$ERR")" "soilohms three-rod: warning for 2 of 2 rows: a rod comes out with a negative resistance; check the readings and the test leads" \
    "three-rod warning"
  grep -q -- '-17.8' "$OUT" || fail "the negative rod is not in the table: $(<"$OUT")"
}

LONG_SWEEP=(radials --resistivity 100 --length 1:200000 --diameter 2 --depth 100)

test_a_reader_that_goes_away_ends_it_quietly() {
  local first status
  first=$(timeout 20 "$SOILOHMS" "${LONG_SWEEP[@]}" 2>"$ERR" | head -n 1)
  expect_eq "$first" "resistivity_ohm_m  length_m  diameter_mm  depth_mm  count  resistance_ohm  disk_ohm" \
    "the first line"
  expect_quiet_stderr "a sweep read by head -1"
  # With SIGPIPE ignored the failed write ends it all the same, quietly and at once.
  first=$( (trap '' PIPE; exec timeout 20 "$SOILOHMS" "${LONG_SWEEP[@]}" --format csv 2>"$ERR") | head -c 10)
  expect_eq "$first" "resistivit" "the first bytes"
  expect_quiet_stderr "a sweep with SIGPIPE ignored"
  (trap '' PIPE; timeout 20 "$SOILOHMS" "${LONG_SWEEP[@]}" 2>"$ERR" | true; exit "${PIPESTATUS[0]}")
  status=$?
  expect_eq "$status" 141 "status when the reader has gone and SIGPIPE is ignored"
  expect_quiet_stderr "a sweep into a closed pipe"
}

test_a_full_disk_stops_it_with_a_message() {
  local arguments
  for arguments in "${LONG_SWEEP[*]}" "radials --help" "terrains --format csv"; do
    # shellcheck disable=SC2086
    timeout 20 "$SOILOHMS" $arguments >/dev/full 2>"$ERR"
    expect_eq "$?" 1 "status of soilohms $arguments into /dev/full"
    expect_eq "$(<"$ERR")" "soilohms ${arguments%% *}: cannot write the output: No space left on device" \
      "the message for soilohms $arguments"
  done
}

test_reference_tables_read_back() {
  run terrains --format csv
  expect_eq "$STATUS" 0 "status of terrains"
  py "$OUT" <<'EOF' || fail "the terrain table"
import sys
from formulas import *
header, rows = csv_rows(sys.argv[1])
if header != COLUMNS["terrains"].split() or len(rows) != 12:
    fail(f"{header}, {len(rows)} rows")
figures = {r["terrain"]: (float(r["resistivity_ohm_m"]), float(r["permittivity"]), r["lower_bound"])
           for r in rows}
if figures["Sea water, away from river estuaries"] != (0.22, 81, "false"):
    fail("sea water")
if figures["Sand deserts, arid, no vegetation (more than 20,000)"] != (20000, 3, "true"):
    fail("sand deserts")
if [r["lower_bound"] for r in rows].count("false") != 11:
    fail("a bound where the figure is the page's own")
EOF
  run terrains --format json
  py "$OUT" <<'EOF' || fail "the terrain table in JSON"
import sys
from formulas import *
rows = json_rows(sys.argv[1])
bounds = {r["terrain"]: (r["resistivity_ohm_m"], r["lower_bound"]) for r in rows}
if bounds["Sand deserts, arid, no vegetation (more than 20,000)"] != (20000, True):
    fail(f"{rows[-1]}")
if [bound for _, bound in bounds.values()].count(False) != 11:
    fail("a bound where the figure is the page's own")
EOF
  run materials --format json
  py "$OUT" <<'EOF' || fail "the material table"
import sys
from formulas import *
rows = json_rows(sys.argv[1])
if len(rows) != 15 or rows[0] != {"material": "Silver", "resistivity_ohm_m": 1.63e-8}:
    fail(f"{rows[:2]}")
if rows[1]["material"] != "Copper, annealed" or rows[13]["resistivity_ohm_m"] != 3e-5:
    fail(f"{rows[1]}, {rows[13]}")
EOF
  run terrains
  grep -q '^Sand deserts, arid, no vegetation (more than 20,000) *> 20,000 *3$' "$OUT" ||
    fail "the table does not show the desert as the page does: $(<"$OUT")"
  expect_eq "$(head -n 1 "$OUT" | xargs)" "terrain resistivity_ohm_m permittivity" \
    "the table's columns, where \"> 20,000\" says what lower_bound would"
}

test_help_lists_the_commands_and_each_example_runs() {
  local command example usage=$HARNESS_DIR/usage
  run --help
  cp "$OUT" "$usage"
  for command in one-rod three-rod plate rods radials terrains materials; do
    grep -q "^  $command  " "$usage" || fail "soilohms --help does not list $command"
    run "$command" --help
    expect_eq "$STATUS" 0 "status of soilohms $command --help"
    expect_quiet_stderr "soilohms $command --help"
    [[ $(head -n 1 "$OUT") == "Usage: soilohms $command"* ]] || fail "$command --help: $(head -n 1 "$OUT")"
    [[ $(awk 'length > 79' "$OUT") == "" ]] || fail "$command --help has lines over 79 columns"
    example=$(sed -n '/^Example:/,$p' "$OUT" | tail -n +2 | sed 's/\\$//' | tr -s ' \n' ' ')
    [[ -n $example || $command == terrains || $command == materials ]] ||
      fail "$command --help gives no example"
    [[ -z $example ]] && continue
    # shellcheck disable=SC2086
    set -- $example
    [[ $1 == soilohms ]] || fail "the example does not start with soilohms: $example"
    shift
    run "$@"
    expect_eq "$STATUS" 0 "status of the example $example"
    expect_quiet_stderr "the example $example"
  done
}

test_numbers_keep_a_point_whatever_the_locale() {
  local locale
  locale=$(locale -a 2>/dev/null | grep -iE '^(de_DE|fr_FR|nl_NL).*utf-?8$' | head -n 1)
  run plate --resistivity 123.456 --side 0.5,1.5 --format csv
  cp "$OUT" "$HARNESS_DIR/c-locale"
  [[ -n $locale ]] || { echo "#   (no locale with a decimal comma installed)"; return; }
  LC_ALL=$locale run plate --resistivity 123.456 --side 0.5,1.5 --format csv
  cmp -s "$OUT" "$HARNESS_DIR/c-locale" || fail "the CSV differs under $locale"
}

run_all_tests
echo "commands: all passed"
