#!/usr/bin/env bash
# The real program on a real X server with a window manager: the window
# comes up with its caption; Alt+F4, Enter on "Konec" and the close box each
# bring the close question. While it is open the window manager asks to close
# the window once more (as a taskbar's or a pager's Close does): the window
# stays, and Esc keeps the program running. Enter on "Konec" and Enter on
# "&Yes" end it with status 0.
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

# The window as the user sees it: mapped, and the close question not open.
window_is_mapped() { xwininfo -id "$window" | grep -q 'Map State: IsViewable'; }

# The question is open; the window manager is asked to close the main window
# again. The question stays alone, the window stays, and Esc ("&No") keeps
# the program running.
refuse_second_close_then_escape() {
  wmctrl -c "$caption"
  sleep 0.5
  [[ $(xdotool search --onlyvisible --name '^Confirm$' | wc -l) -eq 1 ]] || fail "$1: not one question open after a second close"
  window_is_mapped || fail "$1: a second close took the window away behind the question"
  wait_for is_active "$(window_with_name Confirm)" || fail "$1: the question lost the focus"
  xdotool key Escape
  wait_for no_window_named Confirm || fail "$1: Esc did not close the question"
  sleep 0.3
  kill -0 "$program_pid" 2>/dev/null || fail "$1: the program ended after Esc"
  window_is_mapped || fail "$1: the window is gone after Esc"
  wait_for is_active "$window" || fail "$1: the window did not get the focus back"
}

# The close box: the rightmost button of openbox's title bar.
click_close_box() {
  local geometry x y width right top
  geometry=$(xwininfo -id "$window")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
  width=$(awk '/Width:/ {print $2}' <<<"$geometry")
  read -r _ right top _ < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  xdotool mousemove $((x + width + right - 12)) $((y - top / 2)) click 1
}

# Alt+F4 goes through the window manager; Esc answers "&No".
xdotool key alt+F4
wait_for_close_question "Alt+F4"
refuse_second_close_then_escape "Alt+F4"

# The caret went back into the angle field; four Tabs reach "Konec".
xdotool key --delay 50 Tab Tab Tab Tab Return
wait_for_close_question "Enter on Konec"
refuse_second_close_then_escape "Konec"

click_close_box
wait_for_close_question "the close box"
refuse_second_close_then_escape "the close box"

# "Konec" kept the focus; Enter on it, and Enter on "&Yes".
xdotool key Return
wait_for_close_question "Enter on Konec"
answer_close_question Return

expect_clean_exit
echo "close_question: passed"
