#!/usr/bin/env bash
# The animation from the picture's menu on the real program, by real key
# and pointer events. The typical road, and Ctrl+Shift+S at once, while the
# window still traces: the dialog "Uložit animaci" offers spirala.gif in
# the pictures folder and Enter writes it, a GIF that loops, of many
# frames, whose last one is the golden picture. The window's own trace goes
# on meanwhile and ends on the golden picture. Then a right click on the
# picture and its third item bring the dialog again (left as a screenshot
# in OUTPUT_DIR, with its note under the file types, for a person to look
# at); x.png is turned away by a message box, read over the accessibility
# bus, and nothing is written. Alt+F4 and Enter on "&Yes" end the program.
#
# Usage: animation_menu.sh PROGRAM GOLDEN.png [OUTPUT_DIR]
set -euo pipefail

program=$1
golden=$2
output=${3:-.}
caption='Hyperbolická spirála'
dialog_title='Uložit animaci'
message_title=spirala             # the program's file name, as its message boxes have it
picture_left=416 picture_top=40   # Image1 inside the window's client area
here=$(dirname "$0")

source "$here/atspi_session.sh"
skip_unless_installed python3-pil gifsicle dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
run_on_own_session_bus "$@"
check=("${atspi_python[@]}" "$here/animation_check.py")

source "$here/../../scripts/x_session.sh"
start_x_session
# A home of its own, whose pictures folder the save dialog offers.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
pictures=$HOME/Pictures
mkdir -p "$pictures"
start_program "$program"

activate_main_window "$caption"

pixels_between() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
grab_picture() { import -window "$window" -crop "561x577+$picture_left+$picture_top" +repage "$1"; }

# A window's screenshot once it has settled: two grabs in a row differ in
# no more pixels than a blinking caret takes.
settled_screenshot() {
  local window_id=$1 file=$2 changed
  import -window "$window_id" "$work/settled-before.png"
  for _ in $(seq 50); do
    sleep 0.2
    import -window "$window_id" "$work/settled-after.png"
    changed=$(pixels_between "$work/settled-before.png" "$work/settled-after.png")
    if [[ $changed =~ ^[0-9]+$ ]] && ((changed < 40)); then
      mv "$work/settled-after.png" "$file"
      return 0
    fi
    mv "$work/settled-after.png" "$work/settled-before.png"
  done
  return 1
}

# Ctrl+Shift+S works wherever the focus is, and as soon as OK has shown
# the picture: here the trace has just begun.
type_typical_road
xdotool key ctrl+shift+s
wait_for window_with_name "$dialog_title" || fail "Ctrl+Shift+S during the trace opened no dialog"
dialog=$(window_with_name "$dialog_title")
wait_for is_active "$dialog" || fail "the save dialog did not take the focus"
# The offered name stands in the field: Enter takes it as it is.
xdotool key Return
wait_for test -s "$pictures/spirala.gif" ||
  fail "Enter in the dialog wrote no spirala.gif: $(ls -A "$pictures")"
# A save this short shows no progress; a longer one closes its own dialog,
# of the same name, when done.
wait_for no_window_named "$dialog_title" || fail "a dialog '$dialog_title' stayed open after the save"
wait_for is_active "$window" || fail "the window did not get the focus back after the save"

# The window's trace went on through the dialog and the save, from where it
# stood, to the golden picture. Right after the save, on an ordinary
# machine, it still runs: the picture then differs from the golden one only
# where the spiral is yet to come. A picture that is neither (a part the
# dialog covered, not painted again yet) is grabbed once more.
still_tracing_after_save=no
deadline=$((SECONDS + 60))
while :; do
  grab_picture "$work/screen.png"
  state=0
  "${check[@]}" partial "$work/screen.png" "$golden" || state=$?
  case $state in
    0) still_tracing_after_save=yes ;;
    1) break ;;
  esac
  if ((SECONDS >= deadline)); then
    cp "$work/screen.png" "$output/animation_menu-window.png"
    fail "the window's picture did not end as $golden; see $output/animation_menu-window.png"
  fi
  sleep 0.2
done
if [[ $still_tracing_after_save == yes ]]; then
  echo "animation_menu: the window still traced after the save and ended on the golden picture"
else
  echo "animation_menu: the window's trace was over before the save was (a slow machine); it ended on the golden picture"
fi
kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"

"${check[@]}" gif "$pictures/spirala.gif" "$golden" "$output/animation_menu-last-frame.png" ||
  fail "the saved animation is wrong"
# A second decoder's word on the loop and the frames.
info=$(gifsicle --info "$pictures/spirala.gif")
grep -q '^  loop forever$' <<<"$info" || fail "gifsicle sees no endless loop: $info"
frames=0
if [[ $(head -n 1 <<<"$info") =~ \ ([0-9]+)\ images$ ]]; then frames=${BASH_REMATCH[1]}; fi
((frames >= 100)) || fail "gifsicle sees too few frames: $(head -n 1 <<<"$info")"

# The same command from the menu: a right click on a blank part of the
# picture, below and right of the spiral.
geometry=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
click_x=$((x + picture_left + 300)) click_y=$((y + picture_top + 420))
menu_area=200x120+$((click_x + 2))+$((click_y + 2))
menu_shown() {
  import -window root -crop "$menu_area" +repage "$work/menu-after.png"
  local changed
  changed=$(pixels_between "$work/menu-before.png" "$work/menu-after.png")
  [[ $changed =~ ^[0-9]+$ ]] && ((changed > 1000))
}
import -window root -crop "$menu_area" +repage "$work/menu-before.png"
xdotool mousemove "$click_x" "$click_y" click 3
wait_for menu_shown || fail "no menu opened beside the pointer"
settled_screenshot root "$output/animation_menu-menu.png" || fail "the screen did not settle with the menu open"

# Kopírovat obrázek, Uložit obrázek…, then Uložit animaci….
xdotool key --delay 100 Down Down Down Return
wait_for window_with_name "$dialog_title" || fail "the menu's third item opened no dialog '$dialog_title'"
dialog=$(window_with_name "$dialog_title")
wait_for is_active "$dialog" || fail "the save dialog from the menu did not take the focus"
settled_screenshot "$dialog" "$output/animation_menu-save-dialog.png" ||
  fail "the save dialog did not settle"

# The offered name is selected in its field: typing replaces it.
xdotool type --delay 40 x.png
xdotool key Return
wait_for window_with_name "$message_title" || fail "x.png brought no message box"
box=$(window_with_name "$message_title")
wait_for is_active "$box" || fail "the message box did not take the focus"
no_window_named "$dialog_title" || fail "the save dialog is still open beside the message box"
settled_screenshot "$box" "$output/animation_menu-message.png" || fail "the message box did not settle"
expected="Soubor „$pictures/x.png“ nemá příponu .gif, podle níž se animace zapíše."
said=$("${check[@]}" message "$program_pid" "$message_title") || fail "the message box could not be read"
grep -Fxq -- "$expected" <<<"$said" || fail "the message box says:"$'\n'"$said"$'\n'"expected: $expected"
xdotool key Return
wait_for no_window_named "$message_title" || fail "Enter did not close the message box"
wait_for is_active "$window" || fail "the window did not get the focus back after the message box"
[[ $(ls -A "$pictures") == spirala.gif ]] || fail "the pictures folder holds: $(ls -A "$pictures")"

xdotool key alt+F4
wait_for_close_question "Alt+F4"
answer_close_question Return
expect_clean_exit
echo "animation_menu: passed"
