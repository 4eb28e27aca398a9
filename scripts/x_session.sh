# Shared by the end-to-end tests, the run without a display and the program
# comparison: a virtual X server with a window manager, the real program on
# it, helpers to wait for windows, and the typing of the typical road.
# Source it, then call start_x_session and start_program PROGRAM.
#
# Sets: DISPLAY, work (a scratch folder), xvfb_pid, openbox_pid, program_pid.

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

# Display numbers are chosen here rather than by Xvfb's -displayfd: servers
# that search for a free number while others start and end beside them
# (CTest runs two sessions at once) now and then left a session with a
# running server that openbox could not reach. Every session on the machine
# chooses its number under this one lock and holds it until its server
# answers. Our numbers start above those a desktop, ssh -X or another
# program's -displayfd server take first.
x_session_lock=/tmp/.spirala-x-session.lock
x_session_first_display=20 x_session_displays=200
# Generous: a busy machine (a parallel build beside the tests) can take
# seconds where an idle one takes a tenth.
x_server_seconds=30 window_manager_seconds=60 x_session_lock_seconds=120

# The lowest number from $1 on with neither a lock file nor a socket,
# whether left by a live server or by a killed one.
free_display_number() {
  local n
  for ((n = $1; n < x_session_first_display + x_session_displays; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || { echo "$n"; return 0; }
  done
  return 1
}

# The server on :$1 answers, and it is ours: our Xvfb still runs and the
# lock file names it, so a server someone else started on that number at
# the same moment does not count.
our_server_answers() {
  local owner=
  kill -0 "$xvfb_pid" 2>/dev/null || return 1
  [[ -S /tmp/.X11-unix/X$1 ]] || return 1
  read -r owner 2>/dev/null <"/tmp/.X$1-lock" || return 1
  [[ $owner == "$xvfb_pid" ]] || return 1
  xdpyinfo -display ":$1" >/dev/null 2>&1
}

# start_xvfb SCREEN LOCK_FD: Xvfb on the lowest free number, tried up to
# five times, each on the next free number, when a server dies on its way
# up or does not answer in time. Sets: xvfb_pid, DISPLAY.
start_xvfb() {
  local screen=$1 lock_fd=$2 attempt n=$((x_session_first_display - 1)) deadline logs=
  for attempt in 1 2 3 4 5; do
    # A number a server just failed on may hold something we cannot see,
    # such as another network namespace's server: go past it.
    n=$(free_display_number $((n + 1))) || fail "no free display number:$logs"
    # The server must not inherit the lock, or it would hold it for its
    # whole life. -noreset: a server resets when its last client leaves, and
    # turns away a client that connects meanwhile; our check here is such a
    # last client, and openbox the next one.
    Xvfb ":$n" -screen 0 "${screen}x24" -nolisten tcp -noreset {lock_fd}<&- 2>"$work/xvfb.log" &
    xvfb_pid=$!
    deadline=$((SECONDS + x_server_seconds))
    while kill -0 "$xvfb_pid" 2>/dev/null && ((SECONDS < deadline)); do
      if our_server_answers "$n"; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    logs+=$'\n'"attempt $attempt on :$n: $(cat "$work/xvfb.log")"
  done
  fail "Xvfb did not start:$logs"
}

# openbox announces that it manages the screen by naming a window of its own
# in the root window's _NET_SUPPORTING_WM_CHECK, a window that carries the
# name "Openbox". It has then taken over the root window, so every window
# mapped from now on waits for it.
window_manager_announced() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
  [[ $check =~ window\ id\ \#\ (0x[0-9a-fA-F]+) ]] || return 1
  [[ $(xprop -id "${BASH_REMATCH[1]}" _NET_WM_NAME 2>/dev/null) == *'= "Openbox"' ]]
}

# start_x_session [WIDTHxHEIGHT [DPI]]: a 1280 x 1024 screen unless told;
# a DPI is published as Xft.dpi, where desktops keep their scale.
start_x_session() {
  local screen=${1:-1280x1024} dpi=${2:-} lock_fd deadline status=0
  # Anyone may create the lock, and it is only read: in sticky /tmp another
  # user's file can be opened for reading alone, which flock allows.
  [[ -e $x_session_lock ]] || (umask 0 && : >>"$x_session_lock") 2>/dev/null || true
  exec {lock_fd}<"$x_session_lock" || fail "cannot open $x_session_lock"
  flock -w "$x_session_lock_seconds" "$lock_fd" ||
    fail "another session held $x_session_lock for $x_session_lock_seconds s"
  start_xvfb "$screen" "$lock_fd"
  exec {lock_fd}<&-

  openbox >"$work/openbox.log" 2>&1 &
  openbox_pid=$!
  deadline=$((SECONDS + window_manager_seconds))
  until window_manager_announced; do
    if ! kill -0 "$openbox_pid" 2>/dev/null; then
      wait "$openbox_pid" || status=$?
      openbox_pid=
      kill -0 "$xvfb_pid" 2>/dev/null || fail "the X server on $DISPLAY ended: $(cat "$work/xvfb.log")"
      fail "openbox ended with status $status on $DISPLAY: $(cat "$work/openbox.log")"
    fi
    ((SECONDS < deadline)) ||
      fail "openbox did not announce itself on $DISPLAY in $window_manager_seconds s: $(cat "$work/openbox.log")"
    sleep 0.1
  done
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

# Presses $1 on the close question and waits for the question to go.
answer_close_question() {
  xdotool key "$1"
  wait_for no_window_named Confirm || fail "the close question stayed after $1"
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
