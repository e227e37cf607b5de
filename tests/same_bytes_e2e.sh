#!/usr/bin/env bash
# The same bytes on every machine: sweeps of every command, with the C library choosing its
# fused multiply-add code paths and with them switched off (which changes what its exp and
# log give), must write the same bytes; and the built program takes none of the elementary
# functions from the C library. Usage: same_bytes_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
. "$(dirname "$0")/commands_harness.sh"

DOCS_DIR=$(realpath "$(dirname "$0")/../docs")

# Sweeps of every command, formats and charts among them, large enough to meet the rare
# arguments where two libraries round differently (a radial sweep of 90000 rows met 613
# such rows when the elementary functions came from the C library).
SWEEPS=(
  "one-rod --length 0.5:5:0.05 --diameter 5:30:1 --resistance 1:200:13 --method screen,dwight --format csv"
  "three-rod --length 1:3:0.5 --diameter 10,16 --leads 0,0.5 --ab 10:40:3 --ac 12:40:4 --bc 14:40:5 --format json"
  "plate --resistivity 10:1000:10 --side 0.1:3:0.1 --method screen,disk --format csv"
  "rods --resistivity 100 --length 0.5:10:0.1 --diameter 10:20:2 --spacing 1:20:1 --method screen,dwight --format csv"
  "radials --resistivity 100 --length 1:300 --diameter 2 --depth 100 --count 1:300 --format csv"
  "radials --resistivity 100 --length 5:60:5 --diameter 14awg --depth 2in --log y --plot -"
  "wenner --spacing 0.5:20:0.05 --resistance 0.1:100:0.7 --pin-depth 0,0.3 --format csv"
  "rods --upper-resistivity 300 --lower-resistivity 50 --layer-depth 0.5,1.5,3 --length 1:6:0.5 --diameter 16 --spacing 3 --format csv"
  "radials --upper-resistivity 300 --lower-resistivity 50,3000 --layer-depth 1.5 --length 5:60:5 --diameter 2 --depth 100 --count 4,16 --format json"
  "survey --readings $DOCS_DIR/survey_readings.csv --residuals --format csv"
  "fall-of-potential --current-distance 100 --readings $DOCS_DIR/traverse_readings.csv --format json"
  "grid --resistivity 400 --length 50:80:10 --width 70 --spacing 7,10 --depth 0.5 --conductor-diameter 10 --rods 0,20 --rod-length 7.5 --rod-diameter 16 --fault-current 3180 --split 0.6 --x-over-r 10 --frequency 60 --fault-time 0.5 --method ieee80,segments --format csv"
  "grid --upper-resistivity 400 --lower-resistivity 100 --layer-depth 3 --length 70 --width 70 --spacing 14 --depth 0.5 --conductor-diameter 10 --rods 20 --rod-length 7.5 --rod-diameter 16 --current 1908 --fault-time 0.5 --map -"
)

# glibc picks its exp, log, pow, sin and cos by the processor's features; these tunables
# take fused multiply-add and AVX2 away from that choice.
NO_FMA="glibc.cpu.hwcaps=-FMA,-AVX2,-AVX512F"

test_each_sweep_writes_the_same_bytes_without_fused_multiply_add() {
  local sweep plain without
  for sweep in "${SWEEPS[@]}"; do
    # shellcheck disable=SC2086
    plain=$(timeout 120 "$SOILOHMS" $sweep </dev/null 2>&1 | sha256sum)
    # shellcheck disable=SC2086
    without=$(GLIBC_TUNABLES=$NO_FMA timeout 120 "$SOILOHMS" $sweep </dev/null 2>&1 | sha256sum)
    expect_eq "$without" "$plain" "the bytes of soilohms ${sweep%% --format*} without FMA"
  done
}

test_the_program_imports_no_elementary_function() {
  command -v nm >/dev/null || { echo "# nm missing: skipped"; return; }
  local imported
  # sqrt is exact in IEEE arithmetic and may come from anywhere.
  imported=$(nm -D --undefined-only "$SOILOHMS" | awk '{print $2}' | sed 's/@.*//' |
    grep -xE '(exp|expm1|exp2|log|log1p|log2|log10|pow|sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|hypot|cbrt|erf|erfc|tgamma|lgamma)f?' || true)
  expect_eq "$imported" "" "elementary functions the program takes from the C library"
}

run_all_tests
echo "same bytes: all passed"
