#!/usr/bin/env bash
# The program as a screen reader meets it, through the real AT-SPI bus on a
# real X server with a window manager: the main window is a frame named by
# its caption, each field a text entry named and labelled by its label, the
# buttons push buttons that press, the group a panel and the picture an
# image whose description follows the road. The road itself goes through
# the bus alone: texts into the fields, OK, the trace to its end, "Nové
# zadání", the texts and OK again, "Konec", and "Yes" in the close question,
# which is an alert; the program ends with status 0.
#
# Usage: screen_reader.sh PROGRAM
set -euo pipefail

here=$(dirname "$0")
source "$here/atspi_session.sh"
skip_unless_installed dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
run_on_own_session_bus "$@"

program=$1

source "$here/../../scripts/x_session.sh"
start_x_session
start_program "$program"

"${atspi_python[@]}" "$here/screen_reader.py" "$program_pid" ||
  fail "the road over the accessibility bus failed; the program said: $(cat "$work/program.log")"
expect_clean_exit
echo "screen_reader: passed"
