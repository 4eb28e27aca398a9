# Shared by the end-to-end tests, the run without a display and the program
# comparison: a virtual X server with a window manager, the real program on
# it, helpers to wait for windows, and the typing of the typical road.
# Source it, then call start_x_session and start_program PROGRAM.
#
# Sets: DISPLAY, work (a scratch folder), program_pid.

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
  echo "$(basename "$0" .sh): $*" >&2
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

window_with_name() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }
is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
no_window_named() { [[ -z $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) ]]; }

# start_x_session [WIDTHxHEIGHT [DPI]]: a 1280 x 1024 screen unless told;
# a DPI is published as Xft.dpi, where desktops keep their scale.
start_x_session() {
  local screen=${1:-1280x1024} dpi=${2:-}
  # Xvfb picks a free display itself and tells us which.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"

  openbox >"$work/openbox.log" 2>&1 &
  openbox_pid=$!
  # The window manager is up once it publishes the current desktop; on a
  # busy machine that can take longer than a window does.
  wait_for xdotool get_desktop || wait_for xdotool get_desktop || wait_for xdotool get_desktop ||
    fail "openbox did not start"
  # Only now: the server forgets its resources when its last client leaves.
  if [[ -n $dpi ]]; then echo "Xft.dpi: $dpi" | xrdb -nocpp -merge; fi
}

start_program() {
  export XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb
  "$1" >"$work/program.log" 2>&1 &
  program_pid=$!
}

# Waits for the close question, with the focus; $1 says what should have
# asked it.
wait_for_close_question() {
  wait_for window_with_name Confirm || fail "$1 did not ask the close question"
  wait_for is_active "$(window_with_name Confirm)" || fail "the question did not take the focus"
}

# Waits for the program to end and fails unless its exit status is 0.
expect_clean_exit() {
  local status=0
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "the program still runs after Yes"
  wait "$program_pid" || status=$?
  program_pid=
  [[ $status -eq 0 ]] || fail "exit status $status: $(cat "$work/program.log")"
}

# The typical road's entries, typed into the window that has the focus: the
# caret starts in the angle field, so 3000 goes there; three Tabs reach the
# coefficient field, 5 goes there, and two Shift+Tabs go back to OK.
type_typical_entries() {
  xdotool type --delay 40 3000
  xdotool key --delay 40 Tab Tab Tab
  xdotool type --delay 40 5
  xdotool key --delay 40 shift+Tab shift+Tab
}

# The entries, then Space on OK, which starts the trace.
type_typical_road() {
  type_typical_entries
  xdotool key --delay 40 space
}

# Waits for the program's main window, named $1, and makes it the active
# one. Sets: window.
activate_main_window() {
  wait_for window_with_name "$1" || fail "no window named '$1'"
  window=$(window_with_name "$1")
  xdotool windowactivate "$window" 2>/dev/null || true
  wait_for is_active "$window" || fail "the window did not become active"
}
