#!/usr/bin/env bash
# The typical road on the real program, by real key events: 3000 into the
# angle field, Tab to the coefficient, 5, back to OK and Space. The picture
# on screen must come to match the golden picture pixel for pixel; then
# Tab to "Konec", Enter, and Enter on "&Yes" end the program with status 0.
#
# Usage: typical_road.sh PROGRAM GOLDEN.png [OUTPUT_DIR]
set -euo pipefail

program=$1
golden=$2
output=${3:-.}
caption='Hyperbolická spirála'
picture_geometry=561x577+416+40   # Image1 inside the window's client area

source "$(dirname "$0")/../../scripts/x_session.sh"
start_x_session
start_program "$program"

activate_main_window "$caption"

type_typical_road

# The trace takes about three seconds; the screen catches up with it.
differing() {
  import -window "$window" -crop "$picture_geometry" +repage "$work/picture.png"
  compare -metric AE "$work/picture.png" "$golden" "$work/diff.png" 2>&1 >/dev/null || true
}
for _ in $(seq 60); do
  [[ $(differing) == 0 ]] && break
  sleep 0.5
done
pixels=$(differing)
if [[ $pixels != 0 ]]; then
  cp "$work/picture.png" "$output/typical_road-screen.png"
  cp "$work/diff.png" "$output/typical_road-screen-diff.png"
  fail "$pixels pixels on screen differ from $golden; see $output/typical_road-screen.png"
fi

# The focus stayed on OK: Nové zadání, Edit2, Konec.
xdotool key --delay 50 Tab Tab Tab Return
wait_for_close_question "Enter on Konec"
answer_close_question Return
expect_clean_exit
echo "typical_road: passed"
