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
# The sound server's troubles, the sound on and a trace sounding:
#   restarted  the server is killed mid-trace and started again: the next
#              OK sounds through the new one as the WAV, without a word;
#   gone       it is killed and stays away: the next OK says "Zvuk nelze
#              přehrát" once, the one after goes on silently;
#   stopped    it is stopped (SIGSTOP) before the sound is turned on: the
#              window still answers at once, Konec asks its question, the
#              trace runs, and Konec and Yes end the program.
#
# A live sound recorded on a busy machine now and then breaks up in the
# recording (a 5 ms stretch heard at another pitch, a stall of the sound's
# thread): a run whose only fault is what the sink heard is run once more,
# from the start. A sound that is wrong is wrong both times.
#
# Usage: sound_trace.sh PROGRAM GOLDEN.png on|off|interrupted|restarted|gone|stopped
set -euo pipefail

if [[ -z ${SPIRALA_SOUND_TRACE_RUN-} ]]; then
  errors=$(mktemp)
  status=0
  SPIRALA_SOUND_TRACE_RUN=1 "$0" "$@" 2>"$errors" || status=$?
  cat "$errors" >&2
  if [[ $status -ne 0 ]] && grep -q "^sound_trace: what the sink heard is not the trace's sound" "$errors"; then
    rm -f "$errors"
    echo "sound_trace: the recording did not match; the whole run once more" >&2
    SPIRALA_SOUND_TRACE_RUN=2 exec "$0" "$@"
  fi
  rm -f "$errors"
  exit "$status"
fi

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
# A stopped server is woken to hear its end.
trap 'for pid in $record_pid $pulse_pid; do kill "$pid" 2>/dev/null || true; kill -CONT "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done; cleanup' EXIT

# The sound server: its socket, cookie and state in the scratch folder, so
# that it meets no other server or client on the machine. The program is
# told the socket, so that with the server gone it cannot start one of
# its own.
export XDG_RUNTIME_DIR=$work HOME=$work/home PULSE_RUNTIME_PATH=$work/pulse
unset PULSE_SERVER
mkdir -p "$HOME"
start_sound_server() {
  pulseaudio --daemonize=no --exit-idle-time=-1 -n \
    --load="module-null-sink sink_name=spirala_test rate=48000 channels=2" \
    --load=module-native-protocol-unix --log-target="file:$work/pulse.log" &
  pulse_pid=$!
  wait_for pactl info || fail "the sound server did not start: $(cat "$work/pulse.log")"
  pactl set-default-sink spirala_test
}
# Ends it as a crash would: its stream and the recording with it.
kill_sound_server() {
  kill -KILL "$pulse_pid"
  wait "$pulse_pid" 2>/dev/null || true
  wait "$record_pid" 2>/dev/null || true
  pulse_pid= record_pid=
}
our_stream_is_there() { pactl list short sink-inputs | grep -q .; }
start_recording() {
  parecord --device=spirala_test.monitor --latency-msec=10 --rate=48000 --channels=2 --format=float32le \
    --file-format=wav "$work/heard.wav" &
  record_pid=$!
  wait_for recorded_more_than 65536 || fail "the sink's monitor records nothing"
}
# A new server's monitor is slow to start.
recorded_bytes() { stat -c %s "$work/heard.wav" 2>/dev/null || echo 0; }
recorded_more_than() { (($(recorded_bytes) > $1)); }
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

start_sound_server
if [[ $case == stopped ]]; then
  kill -STOP "$pulse_pid"
else
  start_recording
fi
export PULSE_SERVER=unix:$PULSE_RUNTIME_PATH/native

start_x_session
start_program "$program"
activate_main_window "$caption"
if [[ $case != off ]]; then xdotool key ctrl+shift+o; fi

picture() { import -window "$window" -crop "$picture_geometry" +repage "$work/picture.png"; }
black_pixels() { convert "$1" -fill white +opaque black -format '%[fx:round(w*h*(1-mean))]' info:; }
curve_pixels=$(black_pixels "$golden")
# The point has drawn $1 fifths of the curve.
under_way() {
  picture
  (($(black_pixels "$work/picture.png") * 5 >= curve_pixels * $1))
}
differing() {
  picture
  compare -metric AE "$work/picture.png" "$golden" null: 2>&1 || true
}
golden() { [[ $(differing) == 0 ]]; }
# The trace takes about three seconds; the screen catches up with it.
await_golden() {
  for _ in $(seq 60); do
    golden && return 0
    sleep 0.5
  done
  fail "the picture did not come to the golden one ($1)"
}
# From OK, "Nové zadání" and the road typed again: traced anew.
trace_again() {
  xdotool key --delay 40 Tab space
  type_typical_road
  await_golden "$1"
}
message_title=spirala   # the program's file name, as its message boxes have it

if [[ $case == stopped ]]; then
  # The window answers with the server stopped: the trace runs, and Konec
  # mid-trace asks at once.
  type_typical_road
  xdotool mousemove --window "$window" 328 432 click 1   # Konec
  wait_for_close_question "Konec with the sound server stopped"
  answer_close_question Escape
  wait_for is_active "$window" || fail "the window did not get the focus back"
  await_golden "the sound server stopped"
  xdotool mousemove --window "$window" 328 432 click 1
  wait_for_close_question "Konec after the trace"
  answer_close_question Return
  expect_clean_exit
  echo "sound_trace $case: passed"
  exit 0
fi

type_typical_road

if [[ $case == interrupted ]]; then
  # Mid-trace: the point has drawn two fifths of the curve, well inside the
  # picture and sounding, and has seconds of the trace still to go.
  wait_for under_way 2 || fail "the first trace did not get under way"
  xdotool key --delay 40 Tab space   # from OK to "Nové zadání"
  type_typical_road
  wait_for under_way 2 || fail "the second trace did not get under way"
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

case $case in
  restarted | gone)
    wait_for under_way 2 || fail "the trace did not get under way"
    kill_sound_server
    await_golden "the sound server killed"
    if [[ $case == restarted ]]; then
      start_sound_server
      start_recording
      # The sound turned off and on again reaches the new server, whose
      # stream is then there before OK.
      xdotool key ctrl+shift+o ctrl+shift+o
      wait_for our_stream_is_there || fail "the sound turned on again did not reach the new server"
      trace_again "the sound server restarted"
      no_window_named "$message_title" || fail "a message box came up with the server back"
    else
      xdotool key --delay 40 Tab space
      type_typical_road
      wait_for window_with_name "$message_title" || fail "OK without the sound server said nothing"
      wait_for is_active "$(window_with_name "$message_title")" || fail "the message box did not take the focus"
      xdotool key Return
      wait_for no_window_named "$message_title" || fail "Enter did not close the message box"
      wait_for is_active "$window" || fail "the window did not get the focus back after the message box"
      await_golden "after the message"
      trace_again "the sound server still gone"
      no_window_named "$message_title" || fail "the message came again"
    fi
    ;;
  *) await_golden "the sound $case" ;;
esac

# Alt+F4 and Yes, the sound's stream still open, end the program cleanly;
# by then the last tick's sound, a few milliseconds behind the picture,
# has long been heard.
xdotool key alt+F4
wait_for_close_question "Alt+F4"
answer_close_question Return
expect_clean_exit
if [[ $case == gone ]]; then
  echo "sound_trace $case: passed"
  exit 0
fi
stop_recording

if [[ $case != off ]]; then
  "$program" --fi 3000 --a 5 --export "$work/expected.wav" || fail "the WAV export failed"
  /usr/bin/python3 "$here/sound_check.py" heard "$work/heard.wav" "$work/expected.wav" ||
    fail "what the sink heard is not the trace's sound"
else
  /usr/bin/python3 "$here/sound_check.py" silent "$work/heard.wav" ||
    fail "the sound was off, yet the sink heard something"
fi
echo "sound_trace $case: passed"
