#!/bin/sh
# Checks the Debian packages the build needs; installs the missing ones when
# run as root, otherwise prints the apt-get line to run and stops.
# The print filter qkprint draws with cairo and finds its font through
# fontconfig; its tests read the PDFs back with poppler's tools, print
# through a CUPS daemon of their own with the cups-pdf printer, and its
# benchmark compares it with paps. The package (make package, and its test
# in make test) reads the programs' library dependencies with dpkg-shlibdeps
# (dpkg-dev) and is checked with lintian; the man pages are checked with
# man (man-db).
set -e
needed="g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev
  libcairo2-dev libfontconfig-dev fonts-dejavu-core
  poppler-utils cups printer-driver-cups-pdf paps
  dpkg-dev lintian man-db"
# clang (with libFuzzer) only for make fuzz.
[ -n "$QK_FUZZ_CLANG" ] && needed="$needed clang"
missing=""
for p in $needed; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
else
  echo "Missing Debian packages. Run:"
  echo "  sudo apt-get install$missing"
  exit 1
fi
