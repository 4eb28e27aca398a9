#!/usr/bin/env bash
# The real program on a real X server with a window manager: the window
# comes up with its caption; Alt+F4 brings the close question and Esc keeps
# the program running; Tab to "Konec", Enter, and Enter on "&Yes" end it
# with status 0.
#
# Usage: close_question.sh PROGRAM [SCREENSHOT.png]
set -euo pipefail

program=$1
screenshot=${2:-}
caption='Hyperbolická spirála'

work=$(mktemp -d)
xvfb_pid= openbox_pid= program_pid=
cleanup() {
  for pid in $program_pid $openbox_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "close_question: $*" >&2
  exit 1
}

# Polls a command for up to ten seconds.
wait_for() {
  for _ in $(seq 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Xvfb picks a free display itself and tells us which.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

openbox >"$work/openbox.log" 2>&1 &
openbox_pid=$!
# The window manager is up once it publishes the current desktop.
wait_for xdotool get_desktop || fail "openbox did not start"

export XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb
"$program" >"$work/program.log" 2>&1 &
program_pid=$!

window_with_name() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }
is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
no_window_named() { [[ -z $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) ]]; }

wait_for window_with_name "$caption" || fail "no window named '$caption'"
window=$(window_with_name "$caption")
[[ $(xdotool getwindowname "$window") == "$caption" ]] || fail "wrong caption"
# Our own 32 × 32 icon, not Qt's stand-in (which comes in 48 × 48 and up).
if command -v xprop >/dev/null; then
  xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has not got its icon"
fi
xdotool windowactivate "$window" 2>/dev/null || true
wait_for is_active "$window" || fail "the window did not become active"
if [[ -n $screenshot ]]; then
  sleep 0.5
  import -window root "$screenshot"
fi

# Alt+F4 goes through the window manager; Esc answers "&No".
xdotool key alt+F4
wait_for window_with_name Confirm || fail "Alt+F4 did not ask the close question"
wait_for is_active "$(window_with_name Confirm)" || fail "the question did not take the focus"
xdotool key Escape
wait_for no_window_named Confirm || fail "Esc did not close the question"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after Esc"

# The caret went back into the angle field; four Tabs reach "Konec".
wait_for is_active "$window" || fail "the window did not get the focus back"
xdotool key --delay 50 Tab Tab Tab Tab Return
wait_for window_with_name Confirm || fail "Enter on Konec did not ask the close question"
wait_for is_active "$(window_with_name Confirm)" || fail "the question did not take the focus"
xdotool key Return

status=0
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program still runs after Yes"
wait "$program_pid" || status=$?
program_pid=
[[ $status -eq 0 ]] || fail "exit status $status: $(cat "$work/program.log")"
echo "close_question: passed"
