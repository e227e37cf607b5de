#!/usr/bin/env bash
# `cpack -G DEB` in the build folder makes a Debian package named and versioned from the
# project that holds the program, its manual page and its bash completion, owned by root
# with the usual modes; the program in it runs. Usage: package_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
BUILD_DIR=$(realpath "$(dirname "$SOILOHMS")/..")
SOURCE_DIR=$(realpath "$(dirname "$0")/..")
WORK=$HARNESS_DIR/package

command -v cpack >/dev/null && command -v dpkg-deb >/dev/null || fail "cpack and dpkg-deb are needed"
VERSION=$(sed -n 's/^project(soilohms VERSION \([0-9.]*\).*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
[[ $VERSION =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "no project version in CMakeLists.txt"
ARCH=$(dpkg --print-architecture)

mkdir -p "$WORK"
# Everything cpack writes goes to the temporary folder, none to the build or source tree.
cpack -G DEB -B "$WORK" --config "$BUILD_DIR/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(<"$WORK/cpack.log")"
DEB=$WORK/soilohms_${VERSION}_$ARCH.deb
[[ -f $DEB ]] || fail "no $(basename "$DEB"); cpack made: $(cd "$WORK" && echo *.deb)"

test_package_holds_the_program_its_page_completion_licence_and_changelog() {
  # Mode, owner and path of every entry: the three files and the folders that hold them.
  local listing expected
  listing=$(dpkg-deb -c "$DEB" | awk '{ print $1, $2, $6 }' | LC_ALL=C sort -k3)
  expected="\
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/soilohms
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/bash-completion/
drwxr-xr-x root/root ./usr/share/bash-completion/completions/
-rw-r--r-- root/root ./usr/share/bash-completion/completions/soilohms
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/soilohms/
-rw-r--r-- root/root ./usr/share/doc/soilohms/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/soilohms/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/soilohms.1.gz"
  expect_eq "$listing" "$expected" "dpkg-deb -c"
}

test_package_fields_name_version_and_dependencies() {
  local info depends library
  info=$(dpkg-deb -I "$DEB") || fail "dpkg-deb -I failed"
  field() {
    sed -n "s/^ $1: //p" <<<"$info"
  }
  expect_eq "$(field Package)" soilohms "Package"
  expect_eq "$(field Version)" "$VERSION" "Version"
  expect_eq "$(field Architecture)" "$ARCH" "Architecture"
  expect_eq "$(field Section)" hamradio "Section"
  [[ $(field Maintainer) == *?"<"*@*">" ]] || fail "Maintainer is not a name and an address: $(field Maintainer)"
  [[ $(field Description) == ?* ]] || fail "no Description"
  depends=$(field Depends)
  for library in libc6 libstdc++6; do
    [[ ", $depends" == *", $library "* ]] || fail "Depends lacks $library: $depends"
  done
}

test_packed_files_are_those_of_the_tree() {
  # The files unpacked: the program runs, the page and the completion are those the build
  # wrote.
  dpkg-deb -x "$DEB" "$WORK/root" || fail "dpkg-deb -x failed"
  expect_eq "$("$WORK/root/usr/bin/soilohms" --version | head -n 1)" "soilohms $VERSION" \
    "packed program --version"
  cmp -s <(gzip -dc "$WORK/root/usr/share/man/man1/soilohms.1.gz") "$BUILD_DIR/soilohms.1" ||
    fail "the packed manual page differs from the build's soilohms.1"
  cmp -s "$WORK/root/usr/share/bash-completion/completions/soilohms" \
    "$BUILD_DIR/soilohms.bash-completion" ||
    fail "the packed completion differs from the build's soilohms.bash-completion"
  [[ $(file -b "$WORK/root/usr/bin/soilohms") == *", stripped"* ]] || fail "the program is not stripped"
  grep -q '^License: Expat' "$WORK/root/usr/share/doc/soilohms/copyright" ||
    fail "the copyright file names no licence"
  [[ $(gzip -dc "$WORK/root/usr/share/doc/soilohms/changelog.gz" | head -n 1) == "soilohms ($VERSION) "* ]] ||
    fail "the changelog does not start with this version"
}

# Debian's own checker finds nothing to report: no error and no warning.
test_lintian_reports_no_error_and_no_warning() {
  local report
  command -v lintian >/dev/null || fail "lintian is needed (scripts/install-deps test installs it)"
  report=$(lintian --tag-display-limit 0 "$DEB" 2>&1 | grep -E '^[EW]: ')
  expect_eq "$report" "" "lintian's errors and warnings"
}

run_all_tests
echo "package: all passed"
