#!/usr/bin/env bash
# The bash completion: command names after `soilohms` and `soilohms help`, each command's
# own options, the values of --format in every way of writing it, each command's own
# methods, its result columns for --y and its inputs for --x. A table of command lines goes
# through the completion function as bash would call it; then an interactive bash in a real
# terminal completes with Tab. Usage: completion_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
# The completion the build wrote beside the program's folder.
COMPLETION=$(realpath "$(dirname "$SOILOHMS")/../soilohms.bash-completion")

# The words of LINE as readline gives them to a completion function: split at blanks,
# and at `=` unless COMP_WORDBREAKS leaves it out; a line ending in a blank completes an
# empty word. Sets COMP_WORDS, COMP_CWORD and COMP_LINE.
split_line() {
  local line=$1
  [[ $COMP_WORDBREAKS == *=* ]] && line=${line//=/ = }
  read -ra COMP_WORDS <<<"$line"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$1 COMP_POINT=${#1}
}

# The answers for LINE, sorted, on one line.
completions_of() {
  split_line "$1"
  _soilohms soilohms "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | xargs
}

ALL_COMMANDS="fall-of-potential grid materials one-rod plate radials rods survey terrains three-rod wenner"

# Command line as typed before Tab | the answers, sorted
CASES=(
  "soilohms |--help --version fall-of-potential grid help materials one-rod plate radials rods survey terrains three-rod wenner"
  "soilohms h|help"
  "soilohms help |$ALL_COMMANDS"
  "soilohms help t|terrains three-rod"
  "soilohms help rods |"
  "soilohms r|radials rods"
  "soilohms t|terrains three-rod"
  "soilohms --|--help --version"
  "soilohms w|wenner"
  "soilohms su|survey"
  "soilohms survey --|--format --help --pin-depth --plot --readings --residuals --resistance --spacing"
  "soilohms f|fall-of-potential"
  "soilohms fall-of-potential --|--current-distance --distance --format --help --plot --readings --resistance"
  "soilohms fall-of-potential --current-distance 100 --d|--distance"
  "soilohms one-rod --|--diameter --format --help --length --log --method --plot --resistance --solve --target --units --x --y"
  "soilohms three-rod --|--ab --ac --bc --diameter --format --help --leads --length --log --plot --solve --target --units --x --y"
  "soilohms three-rod --l|--leads --length --log"
  "soilohms plate |--format --help --log --method --plot --resistivity --side --solve --target --units --x --y"
  "soilohms rods --|--diameter --format --help --layer-depth --length --log --lower-resistivity --method --plot --resistivity --solve --spacing --target --units --upper-resistivity --x --y"
  "soilohms radials --|--count --depth --diameter --format --help --layer-depth --length --log --lower-resistivity --plot --resistivity --solve --target --units --upper-resistivity --x --y"
  "soilohms wenner --|--format --help --log --pairs --pin-depth --plot --resistance --solve --spacing --target --units --x --y"
  "soilohms wenner --pa|--pairs"
  "soilohms wenner --pairs |--format --help --log --pin-depth --plot --resistance --solve --spacing --target --units --x --y"
  "soilohms rods --pa|"
  "soilohms terrains --|--format --help"
  "soilohms materials --|--format --help"
  "soilohms radials --resistivity 100 --length=5:30:5ft --|--count --depth --diameter --format --help --layer-depth --log --lower-resistivity --plot --solve --target --units --upper-resistivity --x --y"
  "soilohms plate --format |csv json table"
  "soilohms plate --format j|json"
  "soilohms plate --units |input si"
  "soilohms radials --log |x x,y y"
  "soilohms radials --log x|x x,y"
  "soilohms radials --log x,|x,y"
  "soilohms radials --y |disk_ohm resistance_ohm"
  "soilohms radials --y resistance_ohm,|resistance_ohm,disk_ohm"
  "soilohms rods --y=t|three_rods_ohm two_rods_ohm"
  "soilohms three-rod --y rod_a_ohm,rod_|rod_a_ohm,rod_b_ohm rod_a_ohm,rod_c_ohm"
  "soilohms grid --y s|step_limit_v step_v surface_factor"
  "soilohms survey --y |"
  "soilohms rods --x |diameter layer-depth length lower-resistivity resistivity spacing upper-resistivity"
  "soilohms wenner --x |pin-depth resistance spacing"
  "soilohms wenner --solve |pin-depth resistance spacing"
  "soilohms grid --x ou|"
  "soilohms grid --so|"
  "soilohms plate --format=|csv json table"
  "soilohms plate --format=c|csv"
  "soilohms plate --side |"
  "soilohms plate --side=2|"
  "soilohms plate --side 2 |--format --help --log --method --plot --resistivity --solve --target --units --x --y"
  "soilohms plate --help |--format --log --method --plot --resistivity --side --solve --target --units --x --y"
  "soilohms rods --method |dwight screen"
  "soilohms one-rod --method d|dwight"
  "soilohms plate --method=|disk screen"
  "soilohms plate --method screen,|screen,disk screen,screen"
  "soilohms rods --method=screen,d|screen,dwight"
  "soilohms rods --m|--method"
  "soilohms radials --method |"
  "soilohms radials --target |"
  "soilohms rods --solve |diameter layer-depth length lower-resistivity resistivity spacing upper-resistivity"
  "soilohms plate --solve s|side"
  "soilohms nosuch --|"
  "soilohms --help |"
)

test_the_table_of_command_lines() {
  # shellcheck disable=SC1090
  . "$COMPLETION"
  [[ $(complete -p soilohms) == "complete -F _soilohms soilohms" ]] ||
    fail "the file does not register _soilohms for soilohms"
  local case
  for case in "${CASES[@]}"; do
    expect_eq "$(completions_of "${case%%|*}")" "${case#*|}" "completions of '${case%%|*}'"
  done
}

# With `=` left out of COMP_WORDBREAKS the whole `--format=c` is one word, and so is each
# answer.
test_an_unsplit_option_and_value() {
  # shellcheck disable=SC1090
  . "$COMPLETION"
  local COMP_WORDBREAKS=${COMP_WORDBREAKS//=/}
  expect_eq "$(completions_of "soilohms radials --format=")" "--format=csv --format=json --format=table" \
    "completions of an unsplit --format="
  expect_eq "$(completions_of "soilohms radials --format=t")" "--format=table" \
    "completions of an unsplit --format=t"
  expect_eq "$(completions_of "soilohms radials --length=1")" "" "completions of an unsplit --length=1"
  expect_eq "$(completions_of "soilohms rods --method=screen,d")" "--method=screen,dwight" \
    "completions of an unsplit list of methods"
}

# --plot's value is a file name, written after the option in each way of writing it.
test_plot_completes_file_names() {
  # shellcheck disable=SC1090
  . "$COMPLETION"
  mkdir -p "$HARNESS_DIR/files/studies" && touch "$HARNESS_DIR/files/study one.svg"
  cd "$HARNESS_DIR/files" || fail "no folder for the files"
  expect_eq "$(completions_of "soilohms radials --plot st")" "studies study one.svg" \
    "completions of --plot st"
  expect_eq "$(completions_of "soilohms radials --plot=studies")" "studies" \
    "completions of --plot=studies"
  expect_eq "$(completions_of "soilohms radials --plot - --")" \
    "--count --depth --diameter --format --help --layer-depth --length --log --lower-resistivity --resistivity --solve --target --units --upper-resistivity --x --y" "options after --plot -"
  local COMP_WORDBREAKS=${COMP_WORDBREAKS//=/}
  expect_eq "$(completions_of "soilohms radials --plot=stu")" "--plot=studies --plot=study one.svg" \
    "completions of an unsplit --plot=stu"
  cd - >/dev/null || true
}

# Readline itself: a unique answer is written out with a blank after it.
test_tab_in_an_interactive_bash() {
  start_program --bare env -i HOME="$HARNESS_DIR" TERM=screen PATH="$PATH" PS1='$ ' \
    bash --norc --noprofile -i
  wait_for_row 1 '$'
  type_text ". '$COMPLETION'"
  send_keys Enter
  wait_for_row 2 '$'
  type_text "soilohms rad"
  send_keys Tab
  wait_for_row 2 '$ soilohms radials'
  type_text "--dep"
  send_keys Tab
  wait_for_row 2 '$ soilohms radials --depth'
  type_text "2in --format=j"
  send_keys Tab
  wait_for_row 2 '$ soilohms radials --depth 2in --format=json'
  send_keys C-u
  type_text "exit"
  send_keys Enter
  wait_for_exit
}

run_all_tests
echo "completion: all passed"
