#!/bin/sh
# Creates the demo installation once, then starts the module from its main
# directory, as the suite's main menu does, with every print job going to a
# new PDF in demo/prints/ (through qkprint) and its raw printer bytes kept
# beside them in demo/PRINTER.PRN. Leaving the module brings up the
# stand-in main menu (QK.EXE), which starts the module again or quits.
#
# A new installation is made in two steps, in a scratch folder that takes
# the demo's name only when both worked: the suite's files with the module's
# own files created afresh (qksuite demo runs the module's "ZZ" launch mode,
# as the suite's installation does), and the sample master data, orders and
# shipments, typed into the module itself through the script console from
# tools/demo-data.keys (with the orders' due date put in); then the suite's
# check mends what the typing leaves (qksuite check --repair) and must find
# the files sound.
set -e
build="$1"
demo="$2"
bin="$(cd "$build/programs" && pwd)"
keys="$(cd "$(dirname "$0")" && pwd)/demo-data.keys"

if [ ! -f "$demo/QKCFG.BIN" ]; then
  new="$demo.new"
  rm -rf "$new"
  "$bin/qksuite" demo "$new" >/dev/null
  trace="$(cd "$new" && pwd)/demo-data.trace"
  # The key script leaves the module through the last menu column and quits
  # the suite's main menu, which ends with exit code 0.
  rc=0
  # The orders fall due some weeks after the day the module runs on.
  due="$(date -d "${QK_TODAY:-today} +45 days" +%m/%d/%y)"
  (cd "$new" && sed "s|{DUE}|$due|g" "$keys" |
    env -u QK_PRINTER QK_CONSOLE=script QK_TRACE="$trace" "$bin/qkmkt" 1 0 QK) || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "demo: entering the sample data failed (exit code $rc); see $trace" >&2
    exit 1
  fi
  rm -f "$trace"
  # The module leaves an item's quantity on sales orders as it was when an
  # order is force closed (the sample data force closes SO1009): the suite's
  # check mends it and says so, and a second check must find the files sound.
  echo "demo: checking the new installation's files (qksuite check --repair)"
  checked=0
  (cd "$new" && "$bin/qksuite" check --repair .) || checked=$?
  if [ "$checked" -eq 0 ]; then
    again="$(cd "$new" && "$bin/qksuite" check .)" || checked=$?
  fi
  if [ "$checked" -ne 0 ]; then
    [ -z "${again:-}" ] || printf '%s\n' "$again" >&2
    echo "demo: the new installation's files are not sound (exit code $checked); left in $new" >&2
    exit 1
  fi
  rm -rf "$demo"
  mv "$new" "$demo"
  echo "demo: sample data entered in $demo"
fi
cd "$demo"

# The printer command is run by the shell, so every path in it is quoted:
# a folder name with a space or a quote stays one word.
quote() {
  printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}
here="$(pwd)"
printer="|tee -a $(quote "$here/PRINTER.PRN") | $(quote "$bin/qkprint") -o $(quote "$here/prints/")"
exec env QK_PRINTER="$printer" "$bin/qkmkt" 1 0 QK
