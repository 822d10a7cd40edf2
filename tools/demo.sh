#!/bin/sh
# Creates the demo installation once, then starts the module from its main
# directory, as the suite's main menu does, with the printer going to
# demo/PRINTER.PRN. Leaving the module brings up the stand-in main menu
# (QK.EXE), which starts the module again or quits.
set -e
build="$1"
demo="$2"
bin="$(cd "$build/programs" && pwd)"
if [ ! -f "$demo/QKCFG.BIN" ]; then
  "$bin/qksuite" demo "$demo"
fi
cd "$demo"
exec env QK_PRINTER="$(pwd)/PRINTER.PRN" "$bin/qkmkt" 1 0 QK
