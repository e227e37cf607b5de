#!/usr/bin/env bash
# `cpack -G DEB` in the build folder makes a Debian package named and versioned from the
# project that holds the program, its manual page and its bash completion, owned by root
# with the usual modes; the program in it runs. Usage: package_e2e.sh PATH_TO_SOILOHMS
set -o pipefail
build_dir=$(realpath "$(dirname "$1")/..")
source_dir=$(realpath "$(dirname "$0")/..")
work=$(mktemp -d "${TMPDIR:-/tmp}/soilohms-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expect_eq() {
  [[ $1 == "$2" ]] || fail "$3: expected '$2', got '$1'"
}

command -v cpack >/dev/null && command -v dpkg-deb >/dev/null || fail "cpack and dpkg-deb are needed"
VERSION=$(sed -n 's/^project(soilohms VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[[ $VERSION =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "no project version in CMakeLists.txt"
ARCH=$(dpkg --print-architecture)

# Everything cpack writes goes to the temporary folder, none to the build or source tree.
cpack -G DEB -B "$work" --config "$build_dir/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(<"$work/cpack.log")"
deb=$work/soilohms_${VERSION}_$ARCH.deb
[[ -f $deb ]] || fail "no $(basename "$deb"); cpack made: $(cd "$work" && echo *.deb)"

# Mode, owner and path of every entry: the three files and the folders that hold them.
listing=$(dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' | LC_ALL=C sort -k3)
expected="\
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/soilohms
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/bash-completion/
drwxr-xr-x root/root ./usr/share/bash-completion/completions/
-rw-r--r-- root/root ./usr/share/bash-completion/completions/soilohms
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/soilohms.1.gz"
expect_eq "$listing" "$expected" "dpkg-deb -c"

info=$(dpkg-deb -I "$deb") || fail "dpkg-deb -I failed"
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

# The files unpacked: the program runs, the page and the completion are those of the tree.
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
expect_eq "$("$work/root/usr/bin/soilohms" --version)" "soilohms $VERSION" "packed program --version"
cmp -s <(gzip -dc "$work/root/usr/share/man/man1/soilohms.1.gz") "$source_dir/shell/soilohms.1" ||
  fail "the packed manual page differs from shell/soilohms.1"
cmp -s "$work/root/usr/share/bash-completion/completions/soilohms" \
  "$source_dir/shell/soilohms.bash-completion" ||
  fail "the packed completion differs from shell/soilohms.bash-completion"
echo "package: all passed"
