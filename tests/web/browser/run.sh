#!/bin/sh
# The page's browser tests: run.sh BUILD_WEB_DIR DESKTOP_BINARY PACKAGES_DIR
# BUILD_WEB_DIR is what `make web` made (e.g. build/web), DESKTOP_BINARY the
# desktop program whose exported pictures the page's must equal,
# PACKAGES_DIR where `make web-packages` left its zip files (e.g. build).
set -eu
if [ $# -ne 3 ]; then
  echo "usage: $0 BUILD_WEB_DIR DESKTOP_BINARY PACKAGES_DIR" >&2
  exit 2
fi
web_dir=$(cd "$1" && pwd)
desktop=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
packages_dir=$(cd "$3" && pwd)
for needed in "$web_dir/index.html" "$web_dir/spirala.wasm" "$desktop" /usr/bin/chromium \
  "$packages_dir/spirala-web.zip" "$packages_dir/spirala-scorm12.zip"; do
  [ -e "$needed" ] || { echo "$0: $needed is missing" >&2; exit 1; }
done
/usr/bin/python3 -c 'import PIL' 2>/dev/null ||
  { echo "$0: the tests read PNG files with python3-pil" >&2; exit 1; }

cd "$(dirname "$0")"
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules ]; then
  npm ci --no-audit --no-fund
fi
# An option this node does not know is left out: Debian 12's node 18 has
# no --test-timeout (its tests run without a limit).
test_options=
for option in --test-concurrency=2 --test-timeout=600000; do
  if node "$option" -e '' 2>/dev/null; then test_options="$test_options $option"; fi
done
# shellcheck disable=SC2086 # the options are words of their own
SPIRALA_WEB_DIR=$web_dir SPIRALA_DESKTOP=$desktop SPIRALA_PACKAGES_DIR=$packages_dir \
  exec node --test $test_options \
  page_test.mjs pixels_test.mjs sound_test.mjs packages_test.mjs scorm_test.mjs devices_test.mjs
