#!/usr/bin/env bash
# `make install` into a scratch folder, then the desktop's own validators on
# what landed there: the launcher entry, the software-centre description and
# the tree they form. The validators do not look for the icon or the program
# the entry names, so that is checked here: the name in Icon= must exist as
# the 32 x 32 picture and as the scalable one, and Exec= must be installed.
#
# Usage: desktop_install.sh CMAKE BUILD_DIR
set -euo pipefail

cmake=$1
build=$2

destdir=$(mktemp -d)
trap 'rm -rf "$destdir"' EXIT
fail() {
  echo "desktop_install: $*" >&2
  exit 1
}

DESTDIR=$destdir "$cmake" --install "$build" --prefix /usr >"$destdir/install.log" ||
  fail "cmake --install failed: $(cat "$destdir/install.log")"
root=$destdir/usr

entries=("$root"/share/applications/*.desktop)
[[ ${#entries[@]} -eq 1 && -f ${entries[0]} ]] || fail "expected one .desktop entry, found: ${entries[*]}"
entry=${entries[0]}
id=$(basename "$entry" .desktop)
metainfo=$root/share/metainfo/$id.metainfo.xml
[[ -f $metainfo ]] || fail "no metainfo named after the entry: $metainfo"

desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
# The tree check reads the entry the metainfo launches, so it catches an
# id that differs between the two files.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"

key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
icon=$(key Icon)
executable=$(key Exec)
[[ -x $root/bin/$executable ]] || fail "Exec=$executable is not installed in bin/"
hicolor=$root/share/icons/hicolor
[[ -f $hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon named Icon=$icon"
small=$hicolor/32x32/apps/$icon.png
[[ -f $small ]] || fail "no 32x32 icon named Icon=$icon"
size=$(identify -format '%wx%h' "$small")
[[ $size == 32x32 ]] || fail "the 32x32 icon is $size"

echo "desktop_install: passed"
