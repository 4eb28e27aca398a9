#!/usr/bin/env bash
# The picture's menu on the real program, by real pointer and key events:
# the typical road, a right click on the picture opens the Czech menu
# (left as a screenshot in OUTPUT_DIR for a person to look at); Down, Down
# and Enter choose "Uložit obrázek…", whose dialog offers spirala.png in
# the pictures folder; a typed name and Enter write the PNG, equal to the
# golden picture. Alt+F4 and Enter on "&Yes" then end the program.
#
# Usage: picture_menu.sh PROGRAM GOLDEN.png [OUTPUT_DIR]
set -euo pipefail

program=$1
golden=$2
output=${3:-.}
caption='Hyperbolická spirála'
picture_left=416 picture_top=40   # Image1 inside the window's client area

source "$(dirname "$0")/../../scripts/x_session.sh"
start_x_session
# A home of its own, whose pictures folder the save dialog offers.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME/Pictures"
start_program "$program"

activate_main_window "$caption"

type_typical_road
# The trace takes about three seconds; it is over once the screen shows
# the golden picture.
on_screen_differs() {
  import -window "$window" -crop "561x577+$picture_left+$picture_top" +repage "$work/screen.png"
  [[ $(compare -metric AE "$work/screen.png" "$golden" null: 2>&1 || true) != 0 ]]
}
for _ in $(seq 60); do
  on_screen_differs || break
  sleep 0.5
done
on_screen_differs && fail "the trace did not finish on screen"

geometry=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
# A blank part of the picture, below and right of the spiral.
click_x=$((x + picture_left + 300)) click_y=$((y + picture_top + 420))
menu_area=200x120+$((click_x + 2))+$((click_y + 2))

import -window root -crop "$menu_area" +repage "$work/before.png"
xdotool mousemove "$click_x" "$click_y" click 3
sleep 1
import -window root "$output/picture_menu-screen.png"
import -window root -crop "$menu_area" +repage "$work/after.png"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
((changed > 1000)) || fail "no menu opened beside the pointer ($changed pixels changed)"

# The first item is Kopírovat obrázek, the second Uložit obrázek….
xdotool key --delay 100 Down Down Return
wait_for window_with_name 'Uložit obrázek' || fail "no save dialog"
dialog=$(window_with_name 'Uložit obrázek')
wait_for is_active "$dialog" || fail "the save dialog did not take the focus"
sleep 0.5
import -window root "$output/picture_menu-save-dialog.png"
# The offered name is selected in its field: typing replaces it.
xdotool type --delay 40 silnice.png
xdotool key Return
wait_for test -s "$HOME/Pictures/silnice.png" || fail "no file written: $(ls -A "$HOME/Pictures")"
wait_for no_window_named 'Uložit obrázek' || fail "the save dialog stayed open"
pixels=$(compare -metric AE "$HOME/Pictures/silnice.png" "$golden" null: 2>&1 || true)
if [[ $pixels != 0 ]]; then
  cp "$HOME/Pictures/silnice.png" "$output/picture_menu-saved.png"
  fail "the saved picture differs from $golden in $pixels pixels; see $output/picture_menu-saved.png"
fi
[[ $(ls -A "$HOME/Pictures") == silnice.png ]] || fail "left behind: $(ls -A "$HOME/Pictures")"

wait_for is_active "$window" || fail "the window did not get the focus back"
xdotool key alt+F4
wait_for_close_question "Alt+F4"
answer_close_question Return
expect_clean_exit
echo "picture_menu: passed"
