#!/bin/sh
# Checks that every #include "folder/..." goes down the folder order: a
# subsystem folder includes only its own headers and those of the folders
# before it in ORDER. programs/ is the last folder, so it may include any of
# them; tests/ and bench/ are not checked (they test or measure the others),
# but no subsystem may include them. Every include that goes up is printed
# as FILE:LINE, and the script then fails.
#
#   sh tools/check-includes.sh [SOURCE_ROOT]
set -e
root=${1:-$(dirname "$0")/..}
cd "$root"

ORDER="platform records ui frame entry masters orders shipping reports commissions init printing upgrades huepick
manual suite programs"

folders=""
for f in $ORDER; do
  [ -d "$f" ] && folders="$folders $f"
done

# shellcheck disable=SC2086
find $folders -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | LC_ALL=C sort |
  awk -v order="$ORDER" '
    BEGIN {
      n = split(order, names, /[ \n]+/)
      for (i = 1; i <= n; i++) rank[names[i]] = i
      rank["tests"] = n + 1
      rank["bench"] = n + 1
      problems = 0
    }
    # Each input line names one source file; its includes are read here.
    {
      file = $0
      own = file
      sub(/\/.*/, "", own)
      number = 0
      while ((getline line < file) > 0) {
        number++
        if (line !~ /^[ \t]*#[ \t]*include[ \t]*"[^"\/]+\/[^"]+"/) continue
        included = line
        sub(/^[^"]*"/, "", included)
        sub(/".*/, "", included)
        target = included
        sub(/\/.*/, "", target)
        if (!(target in rank)) continue  # not a folder of the project
        if (rank[target] > rank[own]) {
          why = (target == "tests" || target == "bench") ? target "/ is not a subsystem" : target "/ comes after " own "/"
          printf "%s:%d: includes \"%s\": %s\n", file, number, included, why
          problems++
        }
      }
      close(file)
    }
    END {
      if (problems > 0) {
        printf "check-includes: %d include(s) against the folder order\n", problems
        exit 1
      }
    }'
