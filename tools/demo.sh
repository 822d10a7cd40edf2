#!/bin/sh
# Creates the demo installation once, then starts the module from it with
# the printer going to demo/PRINTER.PRN.
set -e
build="$1"
demo="$2"
bin="$(cd "$build/programs" && pwd)"
if [ ! -f "$demo/QKCFG.BIN" ]; then
  "$bin/qksuite" demo "$demo"
fi
cd "$demo"
exec env QK_PRINTER="$(pwd)/PRINTER.PRN" ./QK.EXE 1 0 QK-START
