#!/bin/sh
# The Debian package of the build: made with CPack into a folder of its own,
# it holds the programs, their manual pages and the shared files, depends on
# the libraries the programs use, and lintian finds no error in it.
# Usage: package_test.sh BUILD_DIR VERSION
set -u
build="$1"
version="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
set -- "$out"/qk-sales_"$version"_*.deb
if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
  ls -l "$out"
  echo "FAIL: no single qk-sales_${version}_*.deb"
  exit 1
fi
deb="$1"

dpkg-deb -c "$deb" | awk '{ print $6 }' >"$out/contents"
for path in \
  ./usr/bin/qkmkt ./usr/bin/qksuite ./usr/bin/qkprint ./usr/bin/huepick ./usr/bin/qkmanual \
  ./usr/bin/qkupgrade12 ./usr/bin/qkupgrade13 \
  ./usr/share/man/man1/qkmkt.1.gz ./usr/share/man/man1/qksuite.1.gz ./usr/share/man/man1/qkprint.1.gz \
  ./usr/share/man/man1/huepick.1.gz ./usr/share/man/man1/qkmanual.1.gz ./usr/share/man/man1/qkupgrade12.1.gz \
  ./usr/share/man/man1/qkupgrade13.1.gz \
  ./usr/share/qk-sales/QKMKT.CLR ./usr/share/doc/qk-sales/manual/1-01-title-page.txt \
  ./usr/share/doc/qk-sales/copyright ./usr/share/doc/qk-sales/changelog.gz; do
  grep -qx "$path" "$out/contents" || fail "$path is not in the package"
done
# Nothing of the build's own helpers or of the tests.
grep -q "qk_default_colours\|keyecho\|formdriver\|test_" "$out/contents" && fail "a build helper is in the package"

[ "$(dpkg-deb -f "$deb" Package)" = qk-sales ] || fail "the package is not named qk-sales"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libc6 libncursesw6 libcairo2 libfontconfig1 fonts-dejavu-core; do
  echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done

lintian --tag-display-limit 0 "$deb" >"$out/lintian" 2>&1
if grep -q "^E: " "$out/lintian"; then
  fail "lintian reports errors:"
  grep "^E: " "$out/lintian"
fi
[ "$failed" -eq 0 ] && echo "package $(basename "$deb"): contents, dependencies and lintian without error"
exit "$failed"
