#!/bin/sh
# Builds the libFuzzer targets with clang in their own folder and runs each
# on its corpus (fuzz/corpus/TARGET, kept in the repository; new inputs
# found go to BUILD/corpus/TARGET, so the repository's stays small), either
# for a set time or for a set number of executions:
#   sh tools/fuzz.sh [SECONDS] [BUILD]       each target SECONDS seconds
#   FUZZ_RUNS=N sh tools/fuzz.sh [-] [BUILD] each target N executions
# JOBS targets run at once (6 when not set); FUZZ_TARGETS names the ones to
# run (all of fuzz/ when not set). Each prints a line with its
# executions and the seconds they took. A crash shows the target's report
# and leaves the input in BUILD/ (the exit code is then 1).
# Exit code 77 (a skip for CTest) when clang is not installed.
set -e
seconds="${1:-60}"
build="${2:-build-fuzz}"
runs="${FUZZ_RUNS:-}"
jobs="${JOBS:-6}"
root="$(cd "$(dirname "$0")/.." && pwd)"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed (apt-get install clang); the fuzz targets are not built"
  exit 77
fi
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQK_FUZZ=ON -DQK_SANITIZE=ON \
  -DQK_TESTS=OFF -DQK_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null
build="$(cd "$build" && pwd)"
if [ -n "$runs" ]; then limit="-runs=$runs"; else limit="-max_total_time=$seconds"; fi

# Runs one target; its line goes to BUILD/NAME.result, its output to
# BUILD/NAME.log. False when the target found a failure.
run_target() {
  name="$1"
  mkdir -p "$build/corpus/$name"
  seeds="$root/fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=""
  log="$build/$name.log"
  start="$(date +%s)"
  status=0
  (cd "$build" && "./fuzz/$name" "$limit" -print_final_stats=1 "corpus/$name" $seeds >"$log" 2>&1) || status=$?
  taken=$(($(date +%s) - start))
  executed="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  if [ "$status" -ne 0 ]; then
    echo "$name: a failure after ${executed:-?} executions in $taken s (see $log)" >"$build/$name.result"
    return 1
  fi
  echo "$name: $executed executions in $taken s" >"$build/$name.result"
}

names="${FUZZ_TARGETS:-}"
if [ -z "$names" ]; then
  for target in "$root"/fuzz/fuzz_*.cpp; do names="$names $(basename "$target" .cpp)"; done
fi
failed=0
running=""
# Drops the targets that have ended from the running ones (their exit
# status counted); a slot is free as soon as any target ends.
reap() {
  still=""
  for pid in $running; do
    if kill -0 "$pid" 2>/dev/null; then still="$still $pid"; else wait "$pid" || failed=1; fi
  done
  running="$still"
}
for name in $names; do
  rm -f "$build/$name.result"
  while [ "$(echo $running | wc -w)" -ge "$jobs" ]; do
    sleep 1
    reap
  done
  run_target "$name" &
  running="$running $!"
done
for pid in $running; do wait "$pid" || failed=1; done
for name in $names; do cat "$build/$name.result"; done
if [ "$failed" -ne 0 ]; then
  for name in $names; do
    if grep -q "a failure" "$build/$name.result"; then tail -40 "$build/$name.log"; fi
  done
  echo "fuzz: a target found a failure"
  exit 1
fi
