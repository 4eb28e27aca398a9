#!/usr/bin/env bash
# The window's sound on the real program, heard by a sound server of the
# test's own: PulseAudio with one null sink, whose monitor parecord
# records. With "Ozvučit kreslení" turned on by its shortcut (on), the
# typical road typed and traced to the golden picture must sound as the
# WAV that --export writes for it (sound_check.py); with it left off (off),
# nothing reaches the sink. Alt+F4 and Enter on "&Yes" then end the
# program mid-recording with status 0.
#
# Usage: sound_trace.sh PROGRAM GOLDEN.png on|off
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
parecord --device=spirala_test.monitor --rate=48000 --channels=2 --format=float32le \
  --file-format=wav "$work/heard.wav" &
record_pid=$!

start_x_session
start_program "$program"
activate_main_window "$caption"
if [[ $case == on ]]; then xdotool key ctrl+shift+o; fi
type_typical_road

# The trace takes about three seconds; the screen catches up with it.
differing() {
  import -window "$window" -crop "$picture_geometry" +repage "$work/picture.png"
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
xdotool key --window "$window" alt+F4
wait_for_close_question "Alt+F4"
xdotool key Return
expect_clean_exit
kill -INT "$record_pid"
wait "$record_pid" || true
record_pid=

if [[ $case == on ]]; then
  "$program" --fi 3000 --a 5 --export "$work/expected.wav" || fail "the WAV export failed"
  /usr/bin/python3 "$here/sound_check.py" heard "$work/heard.wav" "$work/expected.wav" ||
    fail "what the sink heard is not the trace's sound"
else
  /usr/bin/python3 "$here/sound_check.py" silent "$work/heard.wav" ||
    fail "the sound was off, yet the sink heard something"
fi
echo "sound_trace $case: passed"
