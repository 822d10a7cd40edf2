#!/bin/sh
# Builds the libFuzzer targets with clang in their own folder and runs each
# for a set time on its corpus (fuzz/corpus/TARGET, kept in the repository;
# new inputs found go to BUILD/corpus/TARGET, so the repository's stays
# small). A crash stops with the target's report and the input in BUILD/.
#   sh tools/fuzz.sh [SECONDS] [BUILD]
# Exit code 77 (a skip for CTest) when clang is not installed.
set -e
seconds="${1:-60}"
build="${2:-build-fuzz}"
root="$(cd "$(dirname "$0")/.." && pwd)"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed (apt-get install clang); the fuzz targets are not built"
  exit 77
fi
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQK_FUZZ=ON -DQK_SANITIZE=ON \
  -DQK_TESTS=OFF -DQK_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-6}" >/dev/null
build="$(cd "$build" && pwd)"
for target in "$root"/fuzz/fuzz_*.cpp; do
  name="$(basename "$target" .cpp)"
  mkdir -p "$build/corpus/$name"
  seeds="$root/fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=""
  log="$build/$name.log"
  if ! (cd "$build" && "./fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 \
        "corpus/$name" $seeds >"$log" 2>&1); then
    tail -40 "$log"
    echo "fuzz: $name found a failure (see $log)"
    exit 1
  fi
  echo "$name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') executions in $seconds s"
done
