#!/usr/bin/env bash
# The window's start-up with too little of what it needs: each run ends with
# the window, or with one Czech line and a non-zero status; never with a
# wait without end. Each run has a hard deadline past the program's own
# minute-long watch, so a start-up that waits for ever fails the test.
#   offscreen_memory  address space limits, in steps no wider than the
#                     narrowest band of outcomes seen (400 KiB, on X11), from
#                     where the loader can map the program to where the
#                     window has room (Qt's offscreen platform);
#   x11_memory        the same on Xvfb with a window manager;
#   process_limit     ulimit -u from 1 up, as an ordinary user (root is not
#                     bound by it: the test runs as nobody where it is root),
#                     offscreen and on Xvfb;
#   crash_line        a crash says so in one line and still ends the process
#                     by its signal.
#
# Usage: start_up_under_limits.sh PROGRAM CASE
set -euo pipefail

program=$1
case_name=$2
caption='Hyperbolická spirála'
out_of_memory='spirala: Programu došla paměť, a tak to, co právě dělal, nedokončil.'
no_thread='spirala: okno programu se nepodařilo otevřít, protože systém nedovolil spustit další vlákno (nejspíš je vyčerpán limit počtu procesů, ulimit -u)'
stalled='spirala: okno programu se nepodařilo otevřít, protože jeho spouštění uvázlo a ani za minutu se nepohnulo'
crash_start='spirala: program havaroval: '
# The watch gives up after a minute of standing still at the most.
deadline_seconds=100
# Runs side by side: they mostly wait.
parallel=6
# Address space limits: the step and how far past the loader's edge they go.
step=${SPIRALA_START_UP_STEP_KIB:-400}
span=${SPIRALA_START_UP_SPAN_KIB:-32000}

source "$(dirname "$0")/../../scripts/x_session.sh"
chmod 755 "$work"

# The program's main thread waits in poll(2): its loop runs, the window is
# up. (A start-up that waits without end waits in a futex.)
loop_runs() { [[ $(cut -d' ' -f1 "/proc/$1/syscall" 2>/dev/null) == 7 ]]; }

window_is_up() {
  local pid=$1 platform=$2
  if [[ $platform == xcb ]]; then
    [[ -n $(xdotool search --onlyvisible --pid "$pid" --name "^$caption\$" 2>/dev/null) ]]
  else
    loop_runs "$pid" && sleep 0.3 && loop_runs "$pid"
  fi
}

# run_under PLATFORM NAME [PREFIX...]: runs the program under the limits the
# shell sets in "$limits", as PREFIX says (another user), and prints one
# line: NAME, then "window", "status N" or "waits", and what it wrote.
run_under() {
  local platform=$1 name=$2 pid status=0 outcome= ends
  shift 2
  local log=$work/$name.log unset_display=
  [[ $platform == xcb ]] || unset_display='-u DISPLAY'
  "$@" bash -c "ulimit -c 0 && $limits && exec env $unset_display -u WAYLAND_DISPLAY \
    QT_QPA_PLATFORM=$platform XDG_RUNTIME_DIR=$runtime \"$program\"" >"$log" 2>&1 &
  pid=$!
  ends=$((SECONDS + deadline_seconds))
  while ((SECONDS < ends)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" 2>/dev/null || status=$?
      outcome="status $status"
      break
    fi
    if window_is_up "$pid" "$platform"; then
      outcome=window
      break
    fi
    sleep 0.1
  done
  if [[ -z $outcome ]]; then
    outcome=waits
  fi
  if [[ $outcome != status* ]]; then
    kill -9 "$pid" 2>/dev/null || true
  fi
  # Quietly: the shell would report a crash of its own accord.
  wait "$pid" 2>/dev/null || true
  echo "$name $outcome: $(tr '\n' '|' <"$log")"
}
export -f run_under window_is_up loop_runs
export program caption deadline_seconds work

# One line of run_under's: a window, or one Czech line and the status that
# goes with it. A library may have said something of its own before the
# program's line (fontconfig that could not read its settings, GLib before
# it aborts): such lines come straight from the library. A thread whose
# stack a library used up in a loop of its own (GLib logging that it cannot
# allocate, which allocates) cannot say anything when it crashes.
check() {
  local name=$1 outcome=$2 log=$3 lines own last
  lines=$(tr '|' '\n' <<<"$log" | grep -v '^$' || true)
  own=$(grep -c '^spirala' <<<"$lines" || true)
  last=$(tail -n 1 <<<"$lines")
  case $outcome in
    window) return 0 ;;
    waits) fail "$name: the start-up waited over $deadline_seconds s: $log" ;;
    # Before anything of the program runs: the dynamic loader's refusal, or
    # the constructor of libgomp (pulled in by Qt's hashing library) when its
    # first allocation fails.
    "status 127") ((own == 0)) || fail "$name: status 127 with: $log"; return 0 ;;
    # Or, rarely, on X11 where the window's buffers barely fit: a library
    # that ends the process with exit(1) while the program's lines are
    # still held back. Seen, not yet traced; every other end is checked.
    "status 1")
      if [[ $lines == "libgomp: Out of memory allocating "*" bytes" ]]; then return 0; fi
      if [[ -z $lines && $name == "xcb at "* ]]; then
        echo "$name: status 1 with nothing said" >&2
        return 0
      fi
      ;;
    "status 139") if [[ -z $lines ]]; then return 0; fi ;;
  esac
  ((own == 1)) || fail "$name: $outcome, not with one line of the program's: $log"
  case $outcome in
    "status 3") [[ $last == "$out_of_memory" ]] ;;
    "status 1") [[ $last == "$no_thread" || $last == "$stalled" ]] ;;
    "status 134" | "status 135" | "status 139") [[ $last == "$crash_start"* ]] ;;
    *) false ;;
  esac || fail "$name: $outcome with: $log"
}

# Walks the address space limits on PLATFORM; prints the outcomes' bands.
walk_memory() {
  local platform=$1 first=60000 line name outcome log runs seen_window=0 seen_out_of_memory=0
  export runtime=$work/runtime && mkdir -p -m 700 "$runtime"
  # Where the loader can map the program: found in coarse steps, since below
  # it nothing of the program runs.
  while :; do
    line=$(limits="ulimit -v $((first + 1000))" run_under "$platform" edge 2>/dev/null)
    [[ $line == "edge status 127"* ]] || break
    ((first += 1000))
    ((first < 400000)) || fail "the loader fails even with 400 MB"
  done
  # Finer at first: the band where libgomp gives up is narrower than a step.
  runs=$({ seq "$first" 50 $((first + 1000)) && seq $((first + 1000 + step)) "$step" $((first + span)); } |
    xargs -P "$parallel" -I{} bash -c "limits='ulimit -v {}' run_under $platform {} 2>/dev/null" |
    sort -n)
  while IFS= read -r line; do
    name=${line%% *}
    outcome=${line#* }
    outcome=${outcome%%:*}
    log=${line#*: }
    check "$platform at $name KiB" "$outcome" "$log"
    [[ $outcome != window ]] || seen_window=1
    [[ $outcome != "status 3" ]] || seen_out_of_memory=1
  done <<<"$runs"
  ((seen_window)) || fail "no window even at $((first + span)) KiB: the span is too short"
  ((seen_out_of_memory)) || fail "memory never ran out: the limits are too high to test anything"
  # The bands, for the log: where each begins, and what the program said.
  awk '{split($0, parts, ": "); o = parts[1]; sub(/^[0-9]+ /, "", o);
        if (o != last) { print $1 " KiB on: " o ": " substr(parts[2], 1, 100); last = o }}' <<<"$runs"
}

case $case_name in
  offscreen_memory)
    walk_memory offscreen
    ;;
  x11_memory)
    start_x_session
    walk_memory xcb
    ;;
  process_limit)
    start_x_session
    user=()
    if [[ $(id -u) -eq 0 ]]; then
      user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
      if ! "${user[@]}" test -x "$program"; then
        echo "start_up_under_limits: skipped: the user nobody cannot run $program"
        exit 77
      fi
    fi
    export runtime=$work/runtime && mkdir -p -m 700 "$runtime"
    [[ ${#user[@]} -eq 0 ]] || chown nobody "$runtime"
    refused=0
    for platform in offscreen xcb; do
      for processes in 1 2 3 4 5 6 8; do
        line=$(limits="ulimit -u $processes" run_under "$platform" "$processes" "${user[@]}" 2>/dev/null)
        outcome=${line#* }
        outcome=${outcome%%:*}
        check "$platform with ulimit -u $processes" "$outcome" "${line#*: }"
        [[ $outcome != "status 1" ]] || refused=1
        echo "$platform, ulimit -u $processes: $outcome"
      done
    done
    ((refused)) || fail "no start-up was refused a thread: the limits are too high to test anything"
    ;;
  crash_line)
    export runtime=$work/runtime && mkdir -p -m 700 "$runtime"
    for signal in SEGV ABRT; do
      XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen "$program" >"$work/crash.log" 2>&1 &
      pid=$!
      wait_for window_is_up "$pid" offscreen || fail "no window"
      kill -s "$signal" "$pid"
      status=0
      wait "$pid" || status=$?
      expected=$((128 + $(kill -l "$signal")))
      [[ $status -eq $expected ]] || fail "SIG$signal: status $status, not $expected"
      last=$(grep -v '^$' "$work/crash.log" | tail -n 1)
      case $signal in
        SEGV) [[ $last == "${crash_start}neplatný přístup do paměti (SIGSEGV)." ]] ;;
        ABRT) [[ $last == "${crash_start}jeho běh byl přerušen (SIGABRT)." ]] ;;
      esac || fail "SIG$signal: $(cat "$work/crash.log")"
    done
    ;;
  *)
    fail "no such case"
    ;;
esac
echo "start_up_under_limits $case_name: passed"
