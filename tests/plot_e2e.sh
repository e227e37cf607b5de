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

# chart_check.py SVG CSV X_COLUMN X_TITLE Y_TITLE TITLE SERIES... where each SERIES is
# "LEGEND|Y_COLUMN|COLUMN=VALUE,...": its legend text ("" for a chart of one line), the CSV
# column of its y, and the CSV values of the rows on it. The CSV is in the units typed.
cat >"$HARNESS_DIR/chart_check.py" <<'EOF'
import csv, math, subprocess, sys
import xml.etree.ElementTree as ET
sys.path.insert(0, sys.argv[1])
from svg_check import SVG, check, check_png, check_series, texts_by_class, tick_mapping

svg, csv_path, x_column, x_title, y_title, title, *lines = sys.argv[2:]
series = [line.split("|") for line in lines]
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
check(texts["x-label"] == [x_title] and texts["y-label"] == [y_title],
      f"axis titles {texts['x-label']} {texts['y-label']}")
legend = [label for label, _, _ in series if label]
check(texts.get("legend-label", []) == legend, f"legend {texts.get('legend-label')}")

def on_line(row, values):
    pairs = [pair.split("=") for pair in values.split(",") if pair]
    return all(float(row[name]) == float(value) for name, value in pairs)

to_pixel_x, to_pixel_y = tick_mapping(root, "x"), tick_mapping(root, "y")
groups = [g for g in root.iter(SVG + "g") if g.get("class") == "series"]
check(len(groups) == len(series), f"{len(groups)} lines drawn where {len(series)} were expected")
drawn = 0
for group, (label, y_column, values) in zip(groups, series):
    points = [(float(r[x_column]), float(r[y_column]) if r[y_column] else math.nan)
              for r in rows if on_line(r, values)]
    check(len(points) >= 2, f"{label}: {len(points)} rows")
    check_series(group, label, points, to_pixel_x, to_pixel_y)
    drawn += len(points)
results = len({y_column for _, y_column, _ in series})
check(drawn == len(rows) * results, f"{drawn} of {len(rows)} rows times {results} results drawn")
EOF

# Runs COMMAND --plot chart.svg --format csv --units input and checks the chart against the
# rows. Arguments: the expected status, the command's arguments as one string, then
# chart_check.py's X_COLUMN X_TITLE Y_TITLE TITLE SERIES...
expect_svg_of_rows() {
  local status=$1 arguments=$2
  shift 2
  rm -f "$SVG"
  echo "#   soilohms $arguments"
  # shellcheck disable=SC2086
  run $arguments --plot "$SVG" --format csv --units input
  expect_eq "$STATUS" "$status" "status of soilohms $arguments"
  python3 "$HARNESS_DIR/chart_check.py" "$PLOT_DIR" "$SVG" "$OUT" "$@" ||
    fail "the chart of soilohms $arguments"
}

# Each result a line for each length, in feet as typed; the disk limit dashed.
RADIAL_SERIES=()
for length in 15 30 45 60; do
  RADIAL_SERIES+=("Radials, length $length ft|resistance_ohm|length_ft=$length"
    "Disk limit, length $length ft|disk_ohm|length_ft=$length")
done

test_the_svg_of_a_sweep_maps_back_to_its_rows() {
  expect_svg_of_rows 0 "radials --resistivity 100 --length 15:60:15ft --diameter 14awg --depth 2in" \
    count "Number of radials" "Resistance to earth (Ω)" \
    "soilohms radials: resistivity 100 Ω·m, diameter 14 AWG, depth 2 in" "${RADIAL_SERIES[@]}"
  expect_quiet_stderr "the radial study"
  (($(grep -c 'stroke-dasharray' "$SVG") >= 4)) || fail "the disk limits are not dashed"
  # The lines in the order the options nest, named in that order too; --y draws one result.
  expect_svg_of_rows 0 \
    "rods --spacing 3,6 --resistivity 100,200 --diameter 16 --length 1:3:0.5 --y two_rods_ohm" \
    length_m "Length of each rod (m)" "Resistance to earth (Ω)" "soilohms rods: diameter 16 mm" \
    "spacing 3 m, resistivity 100 Ω·m|two_rods_ohm|spacing_m=3,resistivity_ohm_m=100" \
    "spacing 3 m, resistivity 200 Ω·m|two_rods_ohm|spacing_m=3,resistivity_ohm_m=200" \
    "spacing 6 m, resistivity 100 Ω·m|two_rods_ohm|spacing_m=6,resistivity_ohm_m=100" \
    "spacing 6 m, resistivity 200 Ω·m|two_rods_ohm|spacing_m=6,resistivity_ohm_m=200"
  # One to four rods, each a line.
  expect_svg_of_rows 0 "rods --resistivity 100 --diameter 16 --spacing 3 --length 1:3:0.5" \
    length_m "Length of each rod (m)" "Resistance to earth (Ω)" \
    "soilohms rods: resistivity 100 Ω·m, diameter 16 mm, spacing 3 m" \
    "One rod|one_rod_ohm|" "Two rods|two_rods_ohm|" "Three rods|three_rods_ohm|" \
    "Four rods|four_rods_ohm|"
  # A side of zero faults: its row breaks each line, and the status is still the fault's.
  expect_svg_of_rows 200 "plate --resistivity 100 --side 0.25,0.5,0,1,2" \
    side_m "Side of the plate (m)" "Resistance to earth (Ω)" \
    "soilohms plate: resistivity 100 Ω·m" \
    "On the surface|surface_ohm|" "Upright|upright_ohm|" "Deeply buried|deep_ohm|"
  # Along x the input with the most values, here the slower; or the one --x names, even one
  # --pairs ties to another, which then goes unseen.
  expect_svg_of_rows 0 "rods --resistivity 100 --length 1:4:0.5 --diameter 16 --spacing 3,6 --y two_rods_ohm" \
    length_m "Length of each rod (m)" "Resistance to earth (Ω)" \
    "soilohms rods: resistivity 100 Ω·m, diameter 16 mm" \
    "spacing 3 m|two_rods_ohm|spacing_m=3" "spacing 6 m|two_rods_ohm|spacing_m=6"
  expect_svg_of_rows 0 "rods --resistivity 100 --length 1:4:0.5 --diameter 16 --spacing 3,6 --y two_rods_ohm --x spacing" \
    spacing_m "Spacing between rods (m)" "Resistance to earth (Ω)" \
    "soilohms rods: resistivity 100 Ω·m, diameter 16 mm" \
    "length 1 m|two_rods_ohm|length_m=1" "length 1.5 m|two_rods_ohm|length_m=1.5" \
    "length 2 m|two_rods_ohm|length_m=2" "length 2.5 m|two_rods_ohm|length_m=2.5" \
    "length 3 m|two_rods_ohm|length_m=3" "length 3.5 m|two_rods_ohm|length_m=3.5" \
    "length 4 m|two_rods_ohm|length_m=4"
  expect_svg_of_rows 0 "wenner --spacing 1,2,4,8,16 --resistance 10,5,3,2,1 --pairs --pin-depth 0,0.5 --x resistance" \
    resistance_ohm "Measured resistance (Ω)" "Soil resistivity (Ω·m)" "soilohms wenner" \
    "pin-depth 0 m|resistivity_ohm_m|pin_depth_m=0" "pin-depth 0.5 m|resistivity_ohm_m|pin_depth_m=0.5"
  # Logarithmic axes: the mapping is read off the decade ticks.
  expect_svg_of_rows 0 "wenner --resistance 10 --spacing 0.5,1,2,5,10,20,50,100ft --log x,y" \
    spacing_ft "Pin spacing (ft)" "Soil resistivity (Ω·m)" \
    "soilohms wenner: resistance 10 Ω, pin-depth 0 m" "|resistivity_ohm_m|"
}

# The code points of each line of a file, after checking that it holds nothing but
# printable ASCII, braille dots, the box-drawing strokes of the axes and the signs of the
# units (Ω, ·).
cat >"$HARNESS_DIR/braille_check.py" <<'EOF'
import sys
text = open(sys.argv[1], encoding="utf-8").read()
for ch in set(text):
    if not (ch == "\n" or " " <= ch <= "~" or 0x2800 <= ord(ch) <= 0x28FF
            or 0x2500 <= ord(ch) <= 0x257F or ch in "Ω·"):
        sys.exit(f"FAIL: {ch!r} in the chart")
print(" ".join(str(len(line)) for line in text.split("\n")[:-1]))
EOF

# limit_colours.py SVG LIMIT=RESULT...: each dashed series titled LIMIT... is drawn in the
# colour of the solid one titled RESULT... with the same rest of its title (the same line of
# inputs), and the solid ones each in a colour of their own.
cat >"$HARNESS_DIR/limit_colours.py" <<'EOF'
import sys
import xml.etree.ElementTree as ET
SVG = "{http://www.w3.org/2000/svg}"
groups = [g for g in ET.parse(sys.argv[1]).getroot().iter(SVG + "g") if g.get("class") == "series"]
strokes = {g.find(SVG + "title").text: (g.get("stroke"), g.get("stroke-dasharray")) for g in groups}
solid = [stroke for stroke, dashes in strokes.values() if dashes is None]
if len(set(solid)) != len(solid):
    sys.exit(f"FAIL: results share colours: {strokes}")
for pair in sys.argv[2:]:
    limit, result = pair.split("=")
    limits = [title for title in strokes if title.startswith(limit)]
    if not limits:
        sys.exit(f"FAIL: no {limit} in {list(strokes)}")
    for title in limits:
        stroke, dashes = strokes[title]
        partner = strokes.get(result + title[len(limit):])
        if dashes is None or partner is None or partner[0] != stroke:
            sys.exit(f"FAIL: {title} is {stroke} where its result is {partner}")
EOF

# A limit is dashed in the colour of the result it bounds, whichever order --y names them
# in: the radials' disk beside their resistance on each line, a grid's tolerable voltages
# beside the mesh and step voltages.
test_a_limit_takes_the_colour_of_its_result_in_any_order() {
  local y
  for y in disk_ohm,resistance_ohm resistance_ohm,disk_ohm; do
    run radials --resistivity 100 --length 10:40:10 --diameter 2 --depth 100 --count 4,8,16 \
      --y "$y" --plot "$SVG"
    expect_eq "$STATUS" 0 "status of the radials with --y $y"
    python3 "$HARNESS_DIR/limit_colours.py" "$SVG" "Disk limit=Radials" ||
      fail "the colours with --y $y"
  done
  for y in step_limit_v,touch_limit_v,mesh_v,step_v mesh_v,step_v,touch_limit_v,step_limit_v; do
    run grid --resistivity 400 --length 70 --width 70 --spacing 7,10,14 --depth 0.5 \
      --conductor-diameter 10 --current 1908 --fault-time 0.5 --method ieee80 --y "$y" --plot "$SVG"
    expect_eq "$STATUS" 0 "status of the grid with --y $y"
    python3 "$HARNESS_DIR/limit_colours.py" "$SVG" "Tolerable touch voltage=Mesh voltage" \
      "Tolerable step voltage=Step voltage" || fail "the colours with --y $y"
  done
}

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
    "soilohms radials: resistivity 100 Ω·m, diameter 14 AWG, depth 2 in" "the title"
  grep -q '^ *Number of radials$' "$OUT" || fail "no x title: $(<"$OUT")"
  grep -q '^Resistance to earth (Ω)$' "$OUT" || fail "no y title: $(<"$OUT")"
  ! grep -q 'resistivity_ohm_m,' "$OUT" || fail "the CSV rows came out too"
}

# pty_bytes.py PROGRAM ARGS...: the bytes the program writes to a terminal of 100 x 30 that
# is its standard output, the environment as given.
cat >"$HARNESS_DIR/pty_bytes.py" <<'EOF'
import fcntl, os, struct, subprocess, sys, termios
master, slave = os.openpty()
fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
process = subprocess.Popen(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=slave,
                           stderr=subprocess.DEVNULL)
os.close(slave)
data = b""
while True:
    try:
        chunk = os.read(master, 65536)
    except OSError:  # EIO: the program has closed its end
        break
    if not chunk:
        break
    data += chunk
process.wait(timeout=20)
sys.stdout.buffer.write(data)
sys.exit(process.returncode)
EOF

# Colour on a terminal, none at all when NO_COLOR is set (even empty) or TERM is dumb.
test_no_colour_when_the_environment_asks() {
  local setting
  env -u NO_COLOR TERM=xterm python3 "$HARNESS_DIR/pty_bytes.py" "$SOILOHMS" "${STUDY[@]}" \
    --plot - >"$OUT" || fail "the chart on a terminal failed"
  grep -q $'\e\\[3' "$OUT" || fail "no colour on a terminal"
  for setting in "NO_COLOR=1 TERM=xterm" "NO_COLOR= TERM=xterm" "TERM=dumb"; do
    # shellcheck disable=SC2086
    env -u NO_COLOR $setting python3 "$HARNESS_DIR/pty_bytes.py" "$SOILOHMS" "${STUDY[@]}" \
      --plot - >"$OUT" || fail "the chart with $setting failed"
    ! grep -q $'\e' "$OUT" || fail "an escape sequence with $setting"
    grep -q "^A Radials" "$OUT" || fail "no legend with $setting"
  done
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
    # A legend line starts with the letter that marks its first line.
    [[ $(row_text $((rows - 1))) == [A-Z]" "* ]] || fail "$size: the legend is not last"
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
  "plate --resistivity 100 --side 0,1,2 --log x|1|soilohms plate: --plot: a logarithmic x axis needs values above zero; 0 is not"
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
      # Refused before any row, whether the options or the values show it.
      [[ ! -s $OUT ]] || fail "soilohms $arguments --plot $target wrote: $(head -n 3 "$OUT")"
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
    "resistivity_ohm_m  length_ft  diameter_awg  depth_in  count  resistance_ohm  disk_ohm" \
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

# A path holding control characters is quoted in the message, which stays one line and
# sends no escape sequence to the terminal.
test_a_path_that_cannot_be_written_is_quoted() {
  run "${STUDY[@]}" --plot "$HARNESS_DIR/no/a"$'\n'"b"$'\e'"[2J.svg" --format csv
  expect_eq "$STATUS" 1 "status of --plot with control characters"
  expect_eq "$(<"$ERR")" \
    "soilohms radials: --plot: cannot write '$HARNESS_DIR/no/a\\nb\\x1b[2J.svg': No such file or directory" \
    "the message for --plot with control characters"
}

# limits.py COMMAND...: runs it with its output to /dev/null and prints its status, seconds
# and peak memory in KiB.
cat >"$HARNESS_DIR/limits.py" <<'EOF'
import resource, subprocess, sys, time
start = time.monotonic()
with open(sys.argv[1], "w") as err:
    status = subprocess.run(sys.argv[2:], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=err, timeout=30).returncode
seconds = time.monotonic() - start
print(status, f"{seconds:.3f}", resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
EOF

# Values that once made a chart loop for ever or allocate gigabytes: a few units in the last
# place apart, subnormal, one distinct value, a range of 1e300. Each draws, or says in one
# line why it cannot, at once and in little memory.
DEGENERATE=(
  "wenner --spacing 1,1.0000000000000002 --resistance 1"
  "radials --resistivity 100 --length 10,10.000000000000002 --diameter 2 --depth 100 --count 4"
  "wenner --spacing 1:3 --resistance 1e-320"
  "wenner --spacing 1:3 --resistance 1e-320 --log y"
  "radials --resistivity 100 --length 10 --diameter 2 --depth 100 --count 4:8 --y disk_ohm"
  "wenner --spacing 1e-150,1e150 --resistance 1"
  "wenner --spacing 1e-150,1e150 --resistance 1 --log x,y"
)

test_degenerate_values_draw_or_refuse_at_once_in_little_memory() {
  local arguments target status seconds kib most_kib=65536
  # The sanitizers' shadow memory comes on top.
  [[ -z ${ASAN_OPTIONS:-} ]] || most_kib=524288
  for arguments in "${DEGENERATE[@]}"; do
    for target in "$SVG" -; do
      # shellcheck disable=SC2086
      read -r status seconds kib < <(python3 "$HARNESS_DIR/limits.py" "$ERR" "$SOILOHMS" \
        $arguments --plot "$target")
      echo "#   soilohms $arguments --plot $target: status $status, $seconds s, $kib KiB"
      [[ $status == 0 || ($status == 1 && $(wc -l <"$ERR") == 1) ]] ||
        fail "soilohms $arguments --plot $target: status $status: $(<"$ERR")"
      python3 -c "import sys; sys.exit(float(sys.argv[1]) >= 5)" "$seconds" ||
        fail "soilohms $arguments --plot $target took $seconds s"
      ((kib < most_kib)) || fail "soilohms $arguments --plot $target took $kib KiB"
    done
  done
}

# Arguments | the one line on standard error
BAD_PLOT_OPTIONS=(
  "plate --resistivity 100 --side 1,2 --plot|soilohms plate: --plot needs a value: the SVG file to write, or - to draw the chart here"
  "plate --resistivity 100 --side 1,2 --plot=|soilohms plate: --plot needs a value: the SVG file to write, or - to draw the chart here"
  "plate --resistivity 100 --side 1,2 --plot - --plot x.svg|soilohms plate: --plot given twice"
  "materials --plot -|soilohms materials: --plot: a fixed table has no sweep to plot"
  "plate --resistivity 100 --side 1,2 --plot - --y bogus|soilohms plate: --y 'bogus': not a result column of plate; use surface_ohm, upright_ohm or deep_ohm"
  "plate --resistivity 100 --side 1,2 --plot - --log z|soilohms plate: --log 'z': not an axis; try x, y or x,y"
  "plate --resistivity 100 --side 1,2 --log x|soilohms plate: --log chooses what a chart draws; give --plot too"
)

test_bad_plot_options_get_one_line_and_2() {
  expect_usage_errors "${BAD_PLOT_OPTIONS[@]}"
}

run_all_tests
echo "plot: all passed"
