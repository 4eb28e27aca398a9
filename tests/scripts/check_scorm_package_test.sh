#!/usr/bin/env bash
# The SCORM package's check, on the package and on broken copies of it:
# it passes the package and fails each copy with its fault planted.
#
# Usage: check_scorm_package_test.sh PACKAGE.zip
set -euo pipefail

[[ $# -eq 1 ]] || { echo "usage: check_scorm_package_test.sh PACKAGE.zip" >&2; exit 2; }
package=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
check=$(dirname "$0")/check-scorm-package
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check" "$package"

# planted NAME EDIT: a copy of the package, EDIT run in its unpacked
# folder, must fail the check.
planted() {
  local name=$1 edit=$2
  rm -rf "$work/unpacked" && mkdir "$work/unpacked"
  unzip -q "$package" -d "$work/unpacked"
  (cd "$work/unpacked" && eval "$edit")
  (cd "$work/unpacked" && zip -qr "$work/$name.zip" .)
  if "$check" "$work/$name.zip" 2>"$work/$name.log"; then
    echo "check_scorm_package_test: the check passed a package with $name" >&2
    exit 1
  fi
  echo "check_scorm_package_test: $name caught: $(cat "$work/$name.log")"
}

planted "a file left out of the manifest" "sed -i '/href=\"page.css\"\\/>/d' imsmanifest.xml"
planted "a file in the manifest, not in the zip" "rm page.css"
planted "a wrong identifierref" "sed -i 's/identifierref=\"[^\"]*\"/identifierref=\"nowhere\"/' imsmanifest.xml"
planted "another schema version" "sed -i 's|<schemaversion>1.2</schemaversion>|<schemaversion>2004 4th Edition</schemaversion>|' imsmanifest.xml"
planted "a manifest that is not well-formed" "sed -i 's|</resources>||' imsmanifest.xml"
planted "no manifest" "rm imsmanifest.xml"
echo "check_scorm_package_test: passed"
