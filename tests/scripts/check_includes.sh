#!/usr/bin/env bash
# The include check against a copy of the tree with breaches planted in
# it: each is reported, where it is and what it breaks, and the copy
# without them passes. Usage: check_includes.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check_includes: $*" >&2
  exit 1
}

copy=$work/tree
mkdir "$copy"
(cd "$source_dir" && find plot canvas layout trace form program animation sound export web vcl ui app bench tests \
  -name node_modules -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 |
  tar --null --files-from=- --create) | tar --extract --directory="$copy"
cp "$source_dir/README.md" "$copy/"
check=$source_dir/scripts/check-includes
"$check" "$copy" >/dev/null || fail "the untouched copy does not pass: $("$check" "$copy")"

# Each planted file, and the line the check must print for it.
plants=(
  'plot/planted.h|#include "ui/Unit1.h"|plot/planted.h:1: "ui/Unit1.h": plot/ may not include ui/'
  'trace/planted.h|#include <QString>|trace/planted.h:1: Qt header <QString> in plain C++'
  'vcl/planted.h|#include "form/form1_layout.h"|vcl/planted.h:1: "form/form1_layout.h": vcl/ may not include form/'
  'vcl/planted_file.h|#include "export/whole_file.h"|vcl/planted_file.h:1: "export/whole_file.h": vcl/ may not include export/'
  'bench/planted.h|#include "vcl/qt/frame_clock.h"|bench/planted.h:1: "vcl/qt/frame_clock.h": bench/ may not include vcl/qt/'
  'tests/web/planted.h|#include "app/command_line.h"|tests/web/planted.h:1: "app/command_line.h": tests/web/ may not include app/'
  'tests/elsewhere/planted.cpp|#include "plot/plot.h"|tests/elsewhere/planted.cpp: tests/elsewhere/ is in no row of the include table'
  'canvas/planted_a.h|#include "canvas/planted_b.h"|include cycle: canvas/planted_a.h -> canvas/planted_b.h -> canvas/planted_a.h'
)
for plant in "${plants[@]}"; do
  IFS='|' read -r file line _ <<<"$plant"
  mkdir -p "$(dirname "$copy/$file")"
  echo "$line" >"$copy/$file"
done
echo '#include "canvas/planted_a.h"' >"$copy/canvas/planted_b.h"
sed -i 's/^| `web\/` | `program\/`, `sound\/`, /| `web\/` | `sound\/`, /' "$copy/README.md"

status=0
"$check" "$copy" >"$work/out" || status=$?
[[ $status -eq 1 ]] || fail "exit status $status with breaches planted"
for plant in "${plants[@]}"; do
  IFS='|' read -r _ _ expected <<<"$plant"
  grep -qxF "$expected" "$work/out" || fail "not reported: $expected; the check said: $(cat "$work/out")"
done
grep -q "^README.md: the include table says .* for web/" "$work/out" ||
  fail "a README table that differs from the check is not reported: $(cat "$work/out")"
echo "check_includes: passed"
