#!/usr/bin/env bash
# Checks the Debian package built from BUILD_DIR (default build): makes it,
# lists it, runs lintian and desktop-file-validate, unpacks it into a scratch
# root and runs every program there: --help, --version, an unknown option,
# and kestrane-sim's first start in an empty home, which makes the user's
# simulator folder from the unpacked one.
#   package/check-package.sh [BUILD_DIR]
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
fail() { printf 'check-package: %s\n' "$*" >&2; exit 1; }

rm -f "$build"/kestrane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/kestrane_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no kestrane_*.deb in $build"
deb=${debs[0]}
echo "== $deb"
dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Architecture\|Depends\|Recommends\|Installed-Size\):/  \1:/p'

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestrane-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
dpkg-deb --contents "$deb" >"$scratch/contents"
echo "== contents (files)"
sed -E 's|^([^ ]+ +){5}\./|  /|' "$scratch/contents" | grep -v '/$'
programs=(kestrane-sim kestrane-probe kestrane-web KestraneBoeing KestraneAirbus ExtKestrane_PanelUpdater)
expected=(usr/lib/kestrane/Gauges/KestraneData.so usr/lib/kestrane/Gauges/StockGauges.so
  usr/share/kestrane/simroot/NavData/nav.dat usr/share/kestrane/simroot/fsx.exe
  usr/share/doc/kestrane/copyright usr/share/doc/kestrane/changelog.gz)
for program in "${programs[@]}"; do
  expected+=("usr/bin/$program" "usr/share/man/man1/$program.1.gz")
done
for name in boeing airbus web panelupdater; do
  expected+=("usr/share/applications/kestrane-$name.desktop" "usr/share/icons/hicolor/256x256/apps/kestrane-$name.png"
    "usr/share/icons/hicolor/48x48/apps/kestrane-$name.png")
done
for path in "${expected[@]}"; do
  grep -q " \./$path\$" "$scratch/contents" || fail "the package lacks /$path"
done

echo "== lintian"
lintian --fail-on error "$deb" || fail "lintian reports errors"

dpkg-deb -x "$deb" "$scratch/root"
echo "== desktop-file-validate"
desktop-file-validate "$scratch"/root/usr/share/applications/*.desktop || fail "a desktop entry is not valid"

echo "== the programs, from the unpacked root"
mkdir -p "$scratch/home"
# Without a window system, as on a terminal over ssh: help and version need none.
in_root() {
  env -i HOME="$scratch/home" PATH="$scratch/root/usr/bin:/usr/bin:/bin" LANG=C.UTF-8 "$@"
}
for program in "${programs[@]}"; do
  binary="$scratch/root/usr/bin/$program"
  help=$(in_root "$binary" --help) || fail "$program --help exits $?"
  grep -qi "^usage: $program" <<<"$help" || fail "$program --help prints no usage line"
  version=$(in_root "$binary" --version) || fail "$program --version exits $?"
  [[ "$version" =~ ^$program\ [0-9] ]] || fail "$program --version prints '$version'"
  status=0
  in_root QT_QPA_PLATFORM=offscreen "$binary" --no-such-option >/dev/null 2>"$scratch/err" || status=$?
  [ "$status" = 2 ] || fail "$program --no-such-option exits $status, not 2"
  grep -qi "usage: $program" "$scratch/err" || fail "$program --no-such-option shows no usage"
  echo "  $version: --help, --version, unknown option (2)"
done

# First start in an empty home: the user's folder is made from the package's.
out=$(in_root "$scratch/root/usr/bin/kestrane-sim" --no-offset-server --frames 3 --aircraft "Kestrane 737-800" 2>&1 </dev/null) ||
  fail "kestrane-sim in an empty home: $out"
user="$scratch/home/.local/share/kestrane/simroot"
[ -f "$user/Gauges/KestraneData.so" ] && [ -f "$user/NavData/nav.dat" ] ||
  fail "kestrane-sim did not make the user's simulator folder: $out"
grep -q "Kestrane 737-800" <<<"$out" || fail "kestrane-sim did not load the aircraft: $out"
echo "  kestrane-sim made $user on its first start and loaded the 737"
echo "== package checked: $deb"
