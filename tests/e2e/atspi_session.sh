# Shared by the end-to-end tests that read the program over the AT-SPI
# accessibility bus. Source it first, before x_session.sh, then call
#   skip_unless_installed PACKAGE...   and   run_on_own_session_bus "$@"
# The program then finds the accessibility bus on a session bus of its own,
# started for this test and gone with it, and a test run beside it on
# another session cannot reach in.

# What scripts/install-deps installs may be missing on a developer's
# machine: the test says which and is skipped (77, CTest's SKIP_RETURN_CODE).
# In CI nothing may be skipped, so there it fails.
skip_unless_installed() {
  local package missing=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == "install ok installed" ]] ||
      missing+=("$package")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  if [[ -n ${CI:-} ]]; then
    echo "$(basename "$0" .sh): not installed: ${missing[*]} (scripts/install-deps installs them)" >&2
    exit 1
  fi
  echo "$(basename "$0" .sh): skipped: ${missing[*]} not installed; scripts/install-deps installs them"
  exit 77
}

# Runs the calling script once more inside dbus-run-session, which ends the
# bus and everything it started (the accessibility bus and its registry)
# when the script ends. The accessibility bus's socket goes into the runtime
# folder, or into one fixed path under ~/.cache without one, where a test
# ending beside this one would take it away: each run gets a folder of its
# own. Qt turns its accessibility bridge on at start-up without waiting for
# a screen reader to ask.
run_on_own_session_bus() {
  if [[ -z ${SPIRALA_OWN_SESSION_BUS:-} ]]; then
    local runtime status=0
    runtime=$(mktemp -d)
    XDG_RUNTIME_DIR=$runtime SPIRALA_OWN_SESSION_BUS=1 dbus-run-session -- "$0" "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
  fi
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  # Debian's pyatspi is seen by the system's interpreter only; -B keeps
  # bytecode out of the source tree.
  atspi_python=(/usr/bin/python3 -B)
}
