#!/usr/bin/env bash
# The real program on a real Wayland compositor: a headless Weston. The
# window must map with its caption and the program's app id, as the
# compositor itself lists it. Headless Weston has no input devices, so the
# typical road goes over the accessibility bus: 3000 and 5 into the fields,
# OK, the trace to its end. Weston's own screenshot of the picture must
# match the golden picture pixel for pixel; then "Konec" and "Yes" end the
# program with status 0.
#
# Usage: wayland_road.sh PROGRAM GOLDEN.png [OUTPUT_DIR]
set -euo pipefail

here=$(dirname "$0")
source "$here/atspi_session.sh"
skip_unless_installed weston wayland-utils qt6-wayland imagemagick \
  dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
run_on_own_session_bus "$@"

program=$1
golden=$2
output=${3:-.}
caption='Hyperbolická spirála'
app_id=cz.spirala.Spirala
picture_offset=(416 40)   # Image1 inside the window's client area
picture_size=561x577

source "$here/../../scripts/x_session.sh"
# Nothing here may reach an X server instead.
unset DISPLAY

# The compositor's runtime folder is private to it, as on a desktop.
runtime=$work/runtime
mkdir -m 0700 "$runtime"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=spirala-wayland-test
weston_pid=
stop_wayland_session() {
  for pid in $program_pid $weston_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  program_pid= weston_pid=
}
trap 'stop_wayland_session; cleanup' EXIT

# --debug lets weston-screenshooter and weston-debug in. The output is large
# enough for the window and its decoration.
weston --backend=headless-backend.so --use-pixman --debug --no-config --idle-time=0 \
  --socket="$WAYLAND_DISPLAY" --width=1280 --height=1024 >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_for wayland-info || fail "weston did not start: $(cat "$work/weston.log")"

QT_QPA_PLATFORM=wayland "$program" >"$work/program.log" 2>&1 &
program_pid=$!

# Weston's scene graph lists each mapped window with its process, caption,
# app id and where it is: "View 0 (role xdg_toplevel, PID 123, ...,
# top-level window 'Caption' of app.id, ...)", then "position: (x, y) ->
# ..." and, with a decoration drawn by the program, the client area as
# "[opaque: (x, y) -> ...]".
our_window() {
  weston-debug scene-graph 2>/dev/null |
    awk -v pid="PID $program_pid," '
      /^[^ \t]/ { ours = 0 }                       # a layer or an output
      /^\t*View / { ours = index($0, pid) > 0 }
      ours' >"$work/window.txt"
  grep -q 'role xdg_toplevel' "$work/window.txt"
}
wait_for our_window || fail "the program mapped no window: $(cat "$work/program.log")"
grep -q -F "top-level window '$caption' of $app_id," "$work/window.txt" ||
  fail "the window is not '$caption' of $app_id: $(head -n 1 "$work/window.txt")"

# The client area's top-left corner on the output; the whole window where
# the compositor draws no decoration.
corner=$(sed -n -E 's/.*\[opaque: \(([0-9]+), ([0-9]+)\).*/\1 \2/p' "$work/window.txt" | head -n 1)
[[ -n $corner ]] ||
  corner=$(sed -n -E 's/.*position: \(([0-9]+), ([0-9]+)\).*/\1 \2/p' "$work/window.txt" | head -n 1)
read -r left top <<<"$corner"
[[ -n $left && -n $top ]] || fail "no position for the window: $(cat "$work/window.txt")"
picture_geometry=$picture_size+$((left + picture_offset[0]))+$((top + picture_offset[1]))

"${atspi_python[@]}" "$here/spirala_atspi.py" draw "$program_pid" 3000 5 ||
  fail "the road over the accessibility bus failed; the program said: $(cat "$work/program.log")"

# The description changes with the last dot; the screen catches up with it.
differing() {
  rm -rf "$work/shot"
  mkdir "$work/shot"
  (cd "$work/shot" && weston-screenshooter >/dev/null 2>&1)
  convert "$work"/shot/*.png -crop "$picture_geometry" +repage "$work/picture.png" 2>&1
  compare -metric AE "$work/picture.png" "$golden" "$work/diff.png" 2>&1 >/dev/null || true
}
for _ in $(seq 20); do
  [[ $(differing) == 0 ]] && break
  sleep 0.25
done
pixels=$(differing)
if [[ $pixels != 0 ]]; then
  cp "$work/picture.png" "$output/wayland_road-screen.png"
  cp "$work/diff.png" "$output/wayland_road-screen-diff.png" 2>/dev/null || true
  fail "$pixels pixels on screen differ from $golden; see $output/wayland_road-screen.png"
fi

"${atspi_python[@]}" "$here/spirala_atspi.py" close "$program_pid" ||
  fail "closing over the accessibility bus failed; the program said: $(cat "$work/program.log")"
expect_clean_exit
echo "wayland_road: passed"
