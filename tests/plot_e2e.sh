#!/usr/bin/env bash
# --plot as users meet it: the SVG of a real sweep passes xmllint, renders with rsvg-convert
# and, read back by Python's XML parser through the tick labels it shows, puts every vertex
# within a pixel of the CSV row of the same command; the braille chart through a pipe fits
# 80 x 24 and in a real terminal of another size fits that; the charts that cannot be drawn
# and the files that cannot be written get one clear line. Usage: plot_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
. "$(dirname "$0")/commands_harness.sh"

PLOT_DIR=$(realpath "$(dirname "$0")/../plot")
SVG=$HARNESS_DIR/chart.svg

# chart_check.py SVG CSV X_COLUMN Y_COLUMN TITLE LABEL... (each label: "" for a chart of one
# line, else "column=value, ..." naming the CSV columns that tell the lines apart)
cat >"$HARNESS_DIR/chart_check.py" <<'EOF'
import csv, math, subprocess, sys
import xml.etree.ElementTree as ET
sys.path.insert(0, sys.argv[1])
from svg_check import SVG, check, check_png, check_series, texts_by_class, tick_mapping

svg, csv_path, x_column, y_column, title, *labels = sys.argv[2:]
result = subprocess.run(["xmllint", "--noout", svg], capture_output=True, text=True)
check(result.returncode == 0, f"xmllint: {result.stderr}")
result = subprocess.run(["rsvg-convert", "-o", svg + ".png", svg], capture_output=True, text=True)
check(result.returncode == 0 and not result.stderr, f"rsvg-convert: {result.stderr}")
check_png(svg + ".png")

with open(csv_path, newline="") as f:
    rows = list(csv.DictReader(f))
root = ET.parse(svg).getroot()
texts = texts_by_class(root)
check(" ".join(texts["title"]) == title, f"title {texts['title']} where {title!r} was expected")
check(texts["x-label"] == [x_column] and texts["y-label"] == [y_column],
      f"axis labels {texts['x-label']} {texts['y-label']}")
legend = [label for label in labels if label]
check(texts.get("legend-label", []) == legend, f"legend {texts.get('legend-label')}")

def label_of(row, label):
    """The row's own values of the columns that LABEL names, in LABEL's form."""
    if not label:
        return ""
    names = [pair.split("=")[0] for pair in label.split(", ")]
    return ", ".join(f"{name}={float(row[name]):.6g}" for name in names)

to_pixel_x, to_pixel_y = tick_mapping(root, "x"), tick_mapping(root, "y")
groups = [g for g in root.iter(SVG + "g") if g.get("class") == "series"]
check(len(groups) == len(labels), f"{len(groups)} lines drawn where {len(labels)} were expected")
drawn = 0
for group, label in zip(groups, labels):
    points = [(float(r[x_column]), float(r[y_column]) if r[y_column] else math.nan)
              for r in rows if label_of(r, label) == label]
    check(len(points) >= 2, f"{label}: {len(points)} rows")
    check_series(group, label, points, to_pixel_x, to_pixel_y)
    drawn += len(points)
check(drawn == len(rows), f"{drawn} of {len(rows)} rows on the lines")
EOF

# Runs COMMAND --plot chart.svg --format csv and checks the chart against the rows.
# Arguments: the expected status, the command's arguments as one string, then
# chart_check.py's X_COLUMN Y_COLUMN TITLE LABEL...
expect_svg_of_rows() {
  local status=$1 arguments=$2
  shift 2
  rm -f "$SVG"
  echo "#   soilohms $arguments"
  # shellcheck disable=SC2086
  run $arguments --plot "$SVG" --format csv
  expect_eq "$STATUS" "$status" "status of soilohms $arguments"
  python3 "$HARNESS_DIR/chart_check.py" "$PLOT_DIR" "$SVG" "$OUT" "$@" ||
    fail "the chart of soilohms $arguments"
}

test_the_svg_of_a_sweep_maps_back_to_its_rows() {
  # 15, 30, 45 and 60 ft are 4.572, 9.144, 13.716 and 18.288 m; 14awg is
  # 0.127 mm * 92^(22/39) = 1.627727 mm, 2 in is 50.8 mm.
  expect_svg_of_rows 0 "radials --resistivity 100 --length 15:60:15ft --diameter 14awg --depth 2in" \
    count resistance_ohm \
    "soilohms radials: resistivity_ohm_m=100, diameter_mm=1.62773, depth_mm=50.8" \
    "length_m=4.572" "length_m=9.144" "length_m=13.716" "length_m=18.288"
  expect_quiet_stderr "the radial study"
  # The lines in the order the options nest, named in that order too.
  expect_svg_of_rows 0 "rods --spacing 3,6 --resistivity 100,200 --diameter 16 --length 1:3:0.5" \
    length_m one_rod_ohm "soilohms rods: diameter_mm=16" \
    "spacing_m=3, resistivity_ohm_m=100" "spacing_m=3, resistivity_ohm_m=200" \
    "spacing_m=6, resistivity_ohm_m=100" "spacing_m=6, resistivity_ohm_m=200"
  # A side of zero faults: its row breaks the line, and the status is still the fault's.
  expect_svg_of_rows 200 "plate --resistivity 100 --side 0.25,0.5,0,1,2" \
    side_m surface_ohm "soilohms plate: resistivity_ohm_m=100" ""
}

# The code points of each line of a file, after checking that it holds nothing but
# printable ASCII, braille dots and the box-drawing strokes of the axes.
cat >"$HARNESS_DIR/braille_check.py" <<'EOF'
import sys
text = open(sys.argv[1], encoding="utf-8").read()
for ch in set(text):
    if not (ch == "\n" or " " <= ch <= "~" or 0x2800 <= ord(ch) <= 0x28FF
            or 0x2500 <= ord(ch) <= 0x257F):
        sys.exit(f"FAIL: {ch!r} in the chart")
print(" ".join(str(len(line)) for line in text.split("\n")[:-1]))
EOF

STUDY=(radials --resistivity 100 --length 15:60:15ft --diameter 14awg --depth 2in)

test_braille_through_a_pipe_fits_80_by_24_in_place_of_the_rows() {
  local widths width
  timeout 20 "$SOILOHMS" "${STUDY[@]}" --format csv --plot - </dev/null 2>"$ERR" | cat >"$OUT"
  expect_eq "${PIPESTATUS[0]}" 0 "status of the braille chart"
  expect_quiet_stderr "the braille chart"
  widths=$(python3 "$HARNESS_DIR/braille_check.py" "$OUT") || fail "$widths"
  for width in $widths; do ((width <= 80)) || fail "a line of $width columns: $(<"$OUT")"; done
  expect_eq "$(wc -l <"$OUT")" 23 "lines: all of 24 but one, left for the prompt"
  expect_eq "$(head -n 1 "$OUT")" \
    "soilohms radials: resistivity_ohm_m=100, diameter_mm=1.62773, depth_mm=50.8" "the title"
  expect_eq "$(tail -n 1 "$OUT")" \
    "A length_m=4.572   B length_m=9.144   C length_m=13.716   D length_m=18.288" "the legend"
  grep -q '^ *count$' "$OUT" || fail "no x label: $(<"$OUT")"
  grep -q '^resistance_ohm$' "$OUT" || fail "no y label: $(<"$OUT")"
  ! grep -q 'resistivity_ohm_m,' "$OUT" || fail "the CSV rows came out too"
}

# The chart fills a terminal of each size but its last row, with the title on top.
test_braille_in_a_terminal_fits_its_size() {
  local size columns rows widest row
  for size in 100x30 60x16; do
    columns=${size%x*} rows=${size#*x}
    start_program -s "$size" "$SOILOHMS" "${STUDY[@]}" --plot -
    wait_for_exit
    expect_exit_status 0
    [[ $(row_text 1) == "soilohms radials: "* ]] || fail "$size: the first row is not the title"
    [[ $(row_text $((rows - 1))) == *"D length_m=18.288" ]] || fail "$size: the legend is not last"
    expect_eq "$(row_text "$rows")" "" "$size: the last row, left for the prompt"
    widest=$(screen_text | awk '{ n = length($0); if (n > m) m = n } END { print m }')
    ((widest > columns - 4)) || fail "$size: the widest row has $widest columns"
    for ((row = 1; row < rows; row++)); do row_colours "$row"; done | grep -q ':31/' ||
      fail "$size: the first line is not in red"
  done
}

# Arguments (split at blanks) | the status | the line on standard error, after any fault's
CANNOT_DRAW=(
  "radials --resistivity 100 --length 10 --diameter 2 --depth 100 --count 4|2|soilohms radials: --plot: a plot needs a sweep of at least two points"
  "plate --resistivity 100 --side 1|2|soilohms plate: --plot: a plot needs a sweep of at least two points"
  "radials --resistivity 100 --length 1:10000 --diameter 2 --depth 100|2|soilohms radials: --plot: a plot takes at most 100000 points, and this sweep has 160000"
  "terrains|2|soilohms terrains: --plot: a fixed table has no sweep to plot"
  "radials --resistivity 100 --length 10 --diameter 0 --depth 100|1|soilohms radials: --plot: every result faulted: nothing to plot"
  "plate --resistivity 100 --side 2,2|1|soilohms plate: --plot: a plot needs a sweep of at least two points"
)

test_a_chart_that_cannot_be_drawn_says_so_and_leaves_the_file() {
  local entry arguments status expected target
  for entry in "${CANNOT_DRAW[@]}"; do
    IFS='|' read -r arguments status expected <<<"$entry"
    for target in "$SVG" -; do
      echo "#   soilohms $arguments --plot $target"
      echo "an older chart" >"$SVG"
      # shellcheck disable=SC2086
      run $arguments --plot "$target"
      expect_eq "$STATUS" "$status" "status of soilohms $arguments --plot $target"
      expect_eq "$(tail -n 1 "$ERR")" "$expected" "the last message of soilohms $arguments"
      expect_eq "$(<"$SVG")" "an older chart" "the file after soilohms $arguments"
      if ((status == 2)) || [[ $target == - ]]; then
        [[ ! -s $OUT ]] || fail "soilohms $arguments --plot $target wrote: $(head -n 3 "$OUT")"
      else
        [[ $(head -n 1 "$OUT") == resistivity_ohm_m* ]] || fail "no rows from soilohms $arguments"
      fi
    done
  done
}

test_the_file_is_the_path_given_written_whole() {
  local folder=$HARNESS_DIR/charts name='$HOME ~ *.svg'
  mkdir "$folder"
  run "${STUDY[@]}" --plot "$folder/$name"
  expect_eq "$STATUS" 0 "status with a name the shell would expand"
  expect_eq "$(ls -A "$folder")" "$name" "the folder holds the file, under its own name only"
  grep -q '^<svg ' "$folder/$name" || fail "not an SVG"
  expect_eq "$(head -n 1 "$OUT")" \
    "resistivity_ohm_m  length_m  diameter_mm  depth_mm  count  resistance_ohm  disk_ohm" \
    "the table still comes out"
  echo "an older chart, longer than none" >"$SVG"
  run "${STUDY[@]}" --plot="$SVG" --format json
  expect_eq "$(tail -n 1 "$SVG")" "</svg>" "the older file replaced"
  expect_eq "$(grep -c '^<svg ' "$SVG")" 1 "one SVG in it"
}

test_a_file_that_cannot_be_written_is_named_with_the_reason() {
  local target reason
  for target in "$HARNESS_DIR/no/such/chart.svg|No such file or directory" \
    "/dev/full|No space left on device" "$HARNESS_DIR|Is a directory"; do
    IFS='|' read -r target reason <<<"$target"
    run "${STUDY[@]}" --plot "$target" --format csv
    expect_eq "$STATUS" 1 "status of --plot $target"
    expect_eq "$(<"$ERR")" "soilohms radials: --plot: cannot write '$target': $reason" \
      "the message for --plot $target"
    expect_eq "$(wc -l <"$OUT")" 65 "the header and 64 rows before it"
  done
  [[ ! -e $HARNESS_DIR/no ]] || fail "a folder was made"
}

# Arguments | the one line on standard error
BAD_PLOT_OPTIONS=(
  "plate --resistivity 100 --side 1,2 --plot|soilohms plate: --plot needs a value: the SVG file to write, or - to draw the chart here"
  "plate --resistivity 100 --side 1,2 --plot=|soilohms plate: --plot needs a value: the SVG file to write, or - to draw the chart here"
  "plate --resistivity 100 --side 1,2 --plot - --plot x.svg|soilohms plate: --plot given twice"
  "materials --plot -|soilohms materials: --plot: a fixed table has no sweep to plot"
)

test_bad_plot_options_get_one_line_and_2() {
  expect_usage_errors "${BAD_PLOT_OPTIONS[@]}"
}

run_all_tests
echo "plot: all passed"
