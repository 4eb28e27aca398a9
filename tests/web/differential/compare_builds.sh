#!/usr/bin/env bash
# Runs two builds of the differential over the same seed-fixed cases and
# says where their lines first part.
#
# Usage: compare_builds.sh "FIRST COMMAND" "SECOND COMMAND" [SCALE]
#   SCALE multiplies the case counts (1: a test's size).
set -euo pipefail
first=$1
second=$2
scale=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in "reader 11 $((200000 * scale))" "geometry 12 $((20000 * scale))" "trace 13 $((20 * scale))"; do
  read -r mode seed count <<<"$run"
  $first "$mode" "$seed" "$count" >"$work/first"
  $second "$mode" "$seed" "$count" >"$work/second"
  if ! cmp -s "$work/first" "$work/second"; then
    echo "compare_builds: $mode parts at line $(cmp "$work/first" "$work/second" | awk '{print $NF}')" >&2
    diff "$work/first" "$work/second" | head -n 6 >&2
    exit 1
  fi
  echo "compare_builds: $mode: $(wc -l <"$work/first") cases the same"
done
