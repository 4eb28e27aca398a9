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

source "$(dirname "$0")/../../scripts/x_session.sh"
start_x_session
start_program "$program"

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
wait_for_close_question "Alt+F4"
xdotool key Escape
wait_for no_window_named Confirm || fail "Esc did not close the question"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after Esc"

# The caret went back into the angle field; four Tabs reach "Konec".
wait_for is_active "$window" || fail "the window did not get the focus back"
xdotool key --delay 50 Tab Tab Tab Tab Return
wait_for_close_question "Enter on Konec"
xdotool key Return

expect_clean_exit
echo "close_question: passed"
