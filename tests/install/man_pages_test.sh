#!/bin/sh
# Every program has its manual page, and man reads each without a warning.
# Usage: man_pages_test.sh MAN_FOLDER PROGRAM...
set -u
folder="$1"
shift
failed=0
for program in "$@"; do
  page="$folder/$program.1"
  if [ ! -f "$page" ]; then
    echo "FAIL: $program has no manual page $page"
    failed=1
    continue
  fi
  # A fixed width and locale, so that the check is the same everywhere.
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
  status=$?
  if [ "$status" -ne 0 ] || [ -n "$warnings" ]; then
    echo "FAIL: $page (exit status $status):"
    echo "$warnings"
    failed=1
  fi
  # The first line of the NAME section is what whatis and apropos show.
  if ! LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^ *$program - "; then
    echo "FAIL: $page has no NAME line \"$program - ...\""
    failed=1
  fi
done
for page in "$folder"/*.1; do
  name="$(basename "$page" .1)"
  case " $* " in
    *" $name "*) ;;
    *) echo "FAIL: $page is the page of no program"; failed=1 ;;
  esac
done
[ "$failed" -eq 0 ] && echo "every manual page reads without a warning"
exit "$failed"
