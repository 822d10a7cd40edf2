#!/bin/sh
# Runs every benchmark program of the build; each prints its own figures.
set -e
build="$1"
found=0
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  found=1
  "$b"
done
[ "$found" = 1 ] || echo "no benchmarks built"
