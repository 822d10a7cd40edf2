#!/bin/sh
# Writes the seed inputs of the fuzz targets (fuzz/corpus/TARGET/demo...)
# from a demo installation (make demo, or tools/demo.sh BUILD DIR). A
# target's input is a row of parts, each a two-byte length (low byte first)
# and its bytes (fuzz/fuzz_input.h); the parts are named in each target's
# source, most of them whole files of the installation.
#   sh tools/fuzz-seeds.sh DEMO [CORPUS]
set -e
demo="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="${2:-$root/fuzz/corpus}"
data="$demo/DATA"
if [ ! -f "$demo/QKCFG.BIN" ] || [ ! -d "$data" ]; then
  echo "fuzz-seeds: $demo is no demo installation (make demo)" >&2
  exit 1
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# The two length bytes of a part of n bytes.
length() {
  printf "\\$(printf %03o $(($1 % 256)))\\$(printf %03o $(($1 / 256)))"
}
# A part holding the file (an empty part for a file that is not there).
file_part() {
  if [ -f "$1" ]; then
    length "$(wc -c <"$1")"
    cat "$1"
  else
    length 0
  fi
}
# A part holding the bytes printf makes of the format.
bytes_part() {
  printf "$1" >"$scratch/part"
  file_part "$scratch/part"
}
# The files of the data directory, one part each.
data_parts() {
  for name in "$@"; do file_part "$data/$name"; done
}
seed() {
  mkdir -p "$corpus/$1"
  cat >"$corpus/$1/$2"
}

# Option byte 1: the check with --repair.
{
  bytes_part '\001'
  data_parts QKSON.DAT QKSOLN.DAT QKSLNPTR.DAT QKITEM.DAT QKIDX2.DAT QKIDX1.DAT QKPS.DAT QKWO.DAT QKAL.DAT \
    QKINV.DAT QKINVLN.DAT QKVD.DAT QKSONI.DAT QKPSPTR.DAT QKALPTR.DAT QKILNPTR.DAT QKCL.DAT QKSP.DAT QKCU.DAT QKST.DAT
} | seed fuzz_check demo

# Order 2, item 1, line 4, shop day 434; the order number SO1002.
{
  bytes_part '\002\000\001\000\004\000\262\001'
  bytes_part 'SO1002'
  data_parts QKSON.DAT QKSOLN.DAT QKSLNPTR.DAT QKSONI.DAT QKITEM.DAT QKCU.DAT QKTM.DAT QKST.DAT QKSP.DAT QKSAC.DAT \
    QKSOHIN.DAT QKPS.DAT QKPSPTR.DAT QKCAL.DAT
} | seed fuzz_orders demo

# Writes the bytes printf makes of the format into the file at the offset.
put() {
  printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc 2>/dev/null
}

# Order 2 shipped complete, then by line, on shop day 434; the second with
# the accounting link opening invoices ('Y' at byte 7 of QKACCFG.DAT).
cp "$data/QKACCFG.DAT" "$scratch/QKACCFG.DAT"
put "$scratch/QKACCFG.DAT" 7 'Y'
shipment_seed() {
  {
    bytes_part "$2"
    for name in QKSON.DAT QKSOLN.DAT QKSONI.DAT QKITEM.DAT QKWO.DAT QKAL.DAT QKINV.DAT QKINVLN.DAT QKILNPTR.DAT \
      QKACCFG.DAT QKCU.DAT QKSP.DAT QKST.DAT QKTM.DAT QKCAL.DAT; do
      if [ -f "$3/$name" ]; then file_part "$3/$name"; else file_part "$data/$name"; fi
    done
  } | seed fuzz_shipment "$1"
}
mkdir -p "$scratch/plain" "$scratch/invoiced" "$scratch/built"
shipment_seed demo_complete '\002\000\000\262\001' "$scratch/plain"
cp "$scratch/QKACCFG.DAT" "$scratch/invoiced/"
shipment_seed demo_by_line '\002\000\001\262\001\001\002' "$scratch/invoiced"

# The demo has no work order: order 2 is made the order of item 3, built
# on work order 1 (a new record of QKWO.DAT, "WO1"), whose one allocation
# (a new record of QKAL.DAT) takes 5 of item 4, 2 of them issued.
for name in QKSON.DAT QKITEM.DAT QKWO.DAT QKAL.DAT; do cp "$data/$name" "$scratch/built/"; done
put "$scratch/built/QKSON.DAT" $((2 * 223 + 21)) '\003\000'
put "$scratch/built/QKITEM.DAT" $((3 * 200 + 179)) '\001\000'
put "$scratch/built/QKITEM.DAT" $((4 * 200 + 8)) '\001\000'
put "$scratch/built/QKWO.DAT" 109 'WO1'
put "$scratch/built/QKWO.DAT" $((109 + 87)) '\001\000'
put "$scratch/built/QKWO.DAT" $((109 + 108)) '\000'
put "$scratch/built/QKAL.DAT" 32 '\004\000\001\000\000\000\000\000\000\000\000\000\000\000\240\100\000\000\000\100'
put "$scratch/built/QKAL.DAT" $((32 + 31)) '\000'
shipment_seed demo_work_order '\002\000\000\262\001' "$scratch/built"

# The item number of the demo's first item (also typed as a master key),
# record 1.
item_no="$(dd if="$data/QKITEM.DAT" bs=1 skip=212 count=16 2>/dev/null | tr -d '\000')"
{
  bytes_part "$item_no"
  bytes_part '\001\000'
  data_parts QKST.DAT QKTM.DAT QKCU.DAT QKSP.DAT QKSAC.DAT QKINV.DAT QKITEM.DAT QKIDX2.DAT QKIDX1.DAT QKVD.DAT \
    QKRL.DAT
} | seed fuzz_masters demo

# User 1, QKSECU.DAT in the data folder.
{
  bytes_part '\001\000\000'
  file_part "$demo/QKCFG.BIN"
  file_part "$demo/QKSECU.DAT"
  data_parts QKACCFG.DAT
} | seed fuzz_config demo

# A date typed, shop day 434, the calendar extended by three months from
# 2028-06 to 2028-08 (year - 1980, month) keeping it from 2025-09, with a
# holiday on 2028-07-04.
{
  data_parts QKCAL.DAT
  bytes_part '03/15/26'
  bytes_part '\262\001'
  bytes_part '\060\010'
  bytes_part '\055\011'
  bytes_part '\060\007\004'
} | seed fuzz_calendar demo

# The colour set every program starts with, as the colour program writes it.
printf '10\r\n30 112\r\n112 112\r\n7 124\r\n112 0\r\n27 0\r\n26 0\r\n0 0\r\n0 0\r\n0 0\r\n11 0\r\n' |
  seed fuzz_colour_file default
echo "fuzz-seeds: seeds written to $corpus"
