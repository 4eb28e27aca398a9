#!/usr/bin/env bash
# The real program on a scaled X screen (Xft.dpi, as desktops publish their
# scale): the window with its frame fits the screen, the keys still reach
# every field, and the typical road draws at the picture's scaled size in
# the plot's four colours only, never a blended pixel. A screenshot of the
# window is left in OUTPUT_DIR for a person to look at.
#
# Usage: scaled_screen.sh PROGRAM DPI [OUTPUT_DIR]
set -euo pipefail

program=$1
dpi=$2
output=${3:-.}
caption='Hyperbolická spirála'

# The screen for each scale, and where the picture lands in the window's
# client area, in device pixels: Qt takes 200 % as whole device pixels,
# the form rescales itself for 125 % and 150 %.
case $dpi in
  96) screen=1920x1080 picture_geometry=561x577+416+40 ;;
  120) screen=1920x1080 picture_geometry=748x769+555+53 ;;
  144) screen=1920x1080 picture_geometry=888x914+659+63 ;;
  192) screen=3840x2160 picture_geometry=1122x1154+832+80 ;;
  *) echo "scaled_screen: no expectations for $dpi dpi" >&2; exit 2 ;;
esac

source "$(dirname "$0")/../../scripts/x_session.sh"
start_x_session "$screen" "$dpi"
start_program "$program"

activate_main_window "$caption"

# The window and its frame inside the screen.
geometry=$(xwininfo -id "$window")
field() { awk -v key="$1" '$0 ~ key {print $NF}' <<<"$geometry"; }
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
x=$(field 'Absolute upper-left X') y=$(field 'Absolute upper-left Y')
width=$(field 'Width:') height=$(field 'Height:')
outer_left=$((x - left)) outer_top=$((y - top))
outer_right=$((x + width + right)) outer_bottom=$((y + height + bottom))
if ((outer_left < 0 || outer_top < 0 || outer_right > ${screen%x*} || outer_bottom > ${screen#*x})); then
  fail "$dpi dpi: the window ($outer_left,$outer_top)-($outer_right,$outer_bottom) leaves the $screen screen"
fi

type_typical_road

# The trace takes about three seconds; it is over once the picture has
# stayed the same for a second.
snapshot() { import -window "$window" -crop "$picture_geometry" +repage "$work/$1.png"; }
same() { [[ $(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1) == 0 ]]; }
snapshot before
unchanged=0
for _ in $(seq 120); do
  sleep 0.25
  snapshot now
  if same now before; then unchanged=$((unchanged + 1)); else unchanged=0; fi
  mv "$work/now.png" "$work/before.png"
  [[ $unchanged -ge 4 ]] && break
done
[[ $unchanged -ge 4 ]] || fail "$dpi dpi: the picture was still changing after 30 seconds"
import -window "$window" "$output/scaled_screen-$dpi.png"

colours=$(convert "$work/before.png" -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | sort | tr '\n' ' ')
[[ $colours == "#000000 #FF0000 #FFFF00 #FFFFFF " ]] ||
  fail "$dpi dpi: the picture holds $colours rather than black, red, yellow and white"

# The focus stayed on OK: Nové zadání, Edit2, Konec; Enter on "&Yes".
xdotool key --delay 50 Tab Tab Tab Return
wait_for_close_question "Enter on Konec"
answer_close_question Return
expect_clean_exit
echo "scaled_screen $dpi dpi: passed (window ${width}x${height})"
