#!/usr/bin/env bash
# The window's sound on the real program, heard by a sound server of the
# test's own: PulseAudio with one null sink, whose monitor parecord
# records. With "Ozvučit kreslení" turned on by its shortcut (on), the
# typical road typed and traced to the golden picture must sound as the
# WAV that --export writes for it (sound_check.py); with it left off (off),
# nothing reaches the sink. Alt+F4 and Enter on "&Yes" then end the
# program mid-recording with status 0. With the sound on and a trace
# sounding (interrupted), "Nové zadání" silences it, a second trace sounds,
# and Konec and Yes end the program while it still sounds: status 0, and
# the sink heard the two traces apart.
#
# Usage: sound_trace.sh PROGRAM GOLDEN.png on|off|interrupted
set -euo pipefail

program=$1
golden=$2
case=$3
caption='Hyperbolická spirála'
picture_geometry=561x577+416+40   # Image1 inside the window's client area
here=$(dirname "$0")

for tool in pulseaudio parecord pactl; do
  command -v "$tool" >/dev/null || { echo "sound_trace: needs $tool (pulseaudio, pulseaudio-utils)" >&2; exit 1; }
done

source "$here/../../scripts/x_session.sh"
pulse_pid= record_pid=
trap 'for pid in $record_pid $pulse_pid; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done; cleanup' EXIT

# The sound server: its socket, cookie and state in the scratch folder, so
# that it meets no other server or client on the machine.
export XDG_RUNTIME_DIR=$work HOME=$work/home PULSE_RUNTIME_PATH=$work/pulse
unset PULSE_SERVER
mkdir -p "$HOME"
pulseaudio --daemonize=no --exit-idle-time=-1 -n \
  --load="module-null-sink sink_name=spirala_test rate=48000 channels=2" \
  --load=module-native-protocol-unix --log-target="file:$work/pulse.log" &
pulse_pid=$!
wait_for pactl info || fail "the sound server did not start: $(cat "$work/pulse.log")"
pactl set-default-sink spirala_test
parecord --device=spirala_test.monitor --latency-msec=10 --rate=48000 --channels=2 --format=float32le \
  --file-format=wav "$work/heard.wav" &
record_pid=$!
# A new server's monitor is slow to start.
recorded_bytes() { stat -c %s "$work/heard.wav" 2>/dev/null || echo 0; }
recorded_more_than() { (($(recorded_bytes) > $1)); }
wait_for recorded_more_than 65536 || fail "the sink's monitor records nothing"
# The monitor may deliver what the sink plays a second or so late (more on
# a busy machine), so the recording goes on until it holds two seconds
# more than when the program ended.
stop_recording() {
  local bytes_per_second=$((48000 * 2 * 4))
  wait_for recorded_more_than $(($(recorded_bytes) + 2 * bytes_per_second)) ||
    fail "the recording stopped growing"
  kill -INT "$record_pid"
  wait "$record_pid" || true
  record_pid=
}

start_x_session
start_program "$program"
activate_main_window "$caption"
if [[ $case != off ]]; then xdotool key ctrl+shift+o; fi
type_typical_road

picture() { import -window "$window" -crop "$picture_geometry" +repage "$work/picture.png"; }
black_pixels() { convert "$1" -fill white +opaque black -format '%[fx:round(w*h*(1-mean))]' info:; }

if [[ $case == interrupted ]]; then
  # Mid-trace: the point has drawn two fifths of the curve, well inside the
  # picture and sounding, and has seconds of the trace still to go.
  curve_pixels=$(black_pixels "$golden")
  well_under_way() {
    picture
    (($(black_pixels "$work/picture.png") * 5 >= curve_pixels * 2))
  }
  wait_for well_under_way || fail "the first trace did not get under way"
  xdotool key --delay 40 Tab space   # from OK to "Nové zadání"
  type_typical_road
  wait_for well_under_way || fail "the second trace did not get under way"
  xdotool mousemove --window "$window" 328 432 click 1   # Konec
  wait_for_close_question "Konec"
  answer_close_question Return
  expect_clean_exit
  stop_recording
  /usr/bin/python3 "$here/sound_check.py" apart "$work/heard.wav" 2 ||
    fail "the sink did not hear the two traces apart"
  echo "sound_trace $case: passed"
  exit 0
fi

# The trace takes about three seconds; the screen catches up with it.
differing() {
  picture
  compare -metric AE "$work/picture.png" "$golden" null: 2>&1 || true
}
for _ in $(seq 60); do
  [[ $(differing) == 0 ]] && break
  sleep 0.5
done
[[ $(differing) == 0 ]] || fail "the picture did not come to the golden one"

# Alt+F4 and Yes, the sound's stream still open, end the program cleanly;
# by then the last tick's sound, a few milliseconds behind the picture,
# has long been heard.
xdotool key alt+F4
wait_for_close_question "Alt+F4"
answer_close_question Return
expect_clean_exit
stop_recording

if [[ $case == on ]]; then
  "$program" --fi 3000 --a 5 --export "$work/expected.wav" || fail "the WAV export failed"
  /usr/bin/python3 "$here/sound_check.py" heard "$work/heard.wav" "$work/expected.wav" ||
    fail "what the sink heard is not the trace's sound"
else
  /usr/bin/python3 "$here/sound_check.py" silent "$work/heard.wav" ||
    fail "the sound was off, yet the sink heard something"
fi
echo "sound_trace $case: passed"
