#!/usr/bin/env bash
# The program loses what it shows itself on, by one of three roads:
#   windowkill   another client kills its X connection (xdotool windowkill,
#                as a window manager's "kill" does);
#   xserver      the X server goes away (a log-out, a lost ssh -X link);
#   windowclose  another client destroys its main window.
# Each ends the program at once with status 1, a one-line message and, in
# the sanitizer build, no report: never a crash, never a program left
# running without a window.
#
# Usage: lost_display.sh PROGRAM windowkill|xserver|windowclose
set -euo pipefail

program=$1
road=$2
caption='Hyperbolická spirála'

source "$(dirname "$0")/../../scripts/x_session.sh"
start_x_session
start_program "$program"

# A trace runs meanwhile, so the loss comes in the middle of drawing.
activate_main_window "$caption"
type_typical_road
sleep 0.5

case $road in
  windowkill) xdotool windowkill "$window" ;;
  xserver) kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid= ;;
  windowclose) xdotool windowclose "$window" ;;
  *) fail "unknown road $road" ;;
esac

for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "$road: the program still runs"
status=0
wait "$program_pid" || status=$?
program_pid=
log=$(cat "$work/program.log")
[[ $status -eq 1 ]] || fail "$road: exit status $status, not 1: $log"
if grep -q -e 'Sanitizer' -e 'runtime error' <<<"$log"; then fail "$road: sanitizer report: $log"; fi
[[ $(grep -c . <<<"$log") -eq 1 ]] || fail "$road: not one line of message: $log"
echo "lost_display $road: passed ($log)"
