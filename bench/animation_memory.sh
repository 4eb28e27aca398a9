#!/usr/bin/env bash
# The animation's peak memory for ever longer traces, each in a process of
# its own: a = fi / 6000 keeps the picture changing to the end of a trace
# sped up to 20 s, so every run makes its 1000 frames; the peak should stay
# flat however many ticks the trace takes.
#
# Usage: animation_memory.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%10s %6s %12s %10s %9s\n' fi a "peak (KB)" "file (B)" "time (s)"
for fi in 30000 300000 3000000 30000000; do
  a=$((fi / 6000))
  /usr/bin/time -f '%M %e' -o "$work/usage" "$program" --fi "$fi" --a "$a" --export "$work/a.gif"
  read -r peak seconds <"$work/usage"
  printf '%10s %6s %12s %10s %9s\n' "$fi" "$a" "$peak" "$(stat -c %s "$work/a.gif")" "$seconds"
done
