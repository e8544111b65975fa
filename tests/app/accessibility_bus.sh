#!/usr/bin/env bash
# Runs a test program of the window as the editor runs for a screen reader's
# user: on an X server of its own, with Qt's accessibility bridge on and a
# listener registered on the desktop's accessibility bus (AT-SPI), so that
# the bridge holds every key for the listeners before the window gets it.
# The program learns it from VARNELO_ACCESSIBILITY_BUS=1.
#   accessibility_bus.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Waits until FILE holds a line, for at most 30 s.
await_line() {
  local file=$1 what=$2
  for _ in $(seq 300); do
    if [ -s "$file" ]; then return 0; fi
    sleep 0.1
  done
  echo "accessibility_bus.sh: $what did not start" >&2
  exit 1
}

# An X server on a display that is free; it writes the display's number
# once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
await_line "$work/display" "the X server"
export DISPLAY=":$(head -n 1 "$work/display")"

# libxkbcommon-x11 copies names out of X replies with strndup on buffers that
# hold no terminating zero, which is within their bounds; a sanitized run's
# strict string check takes it for an overflow in the X keymap's setup.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  # A full unwind at each allocation, so that a leak's stack reaches past
  # Qt's frames to the filter the suppression below names.
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0:fast_unwind_on_malloc=0"
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/accessibility_bus.lsan:print_suppressions=0"
fi

# A session bus of its own; in it the accessibility bus, a listener on it,
# then the program.
export VARNELO_TEST_WORK="$work" VARNELO_TEST_HERE="$here"

dbus-run-session -- bash -c '
  set -euo pipefail
  /usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$VARNELO_TEST_WORK/bus.log" &
  bus=$!
  /usr/bin/python3 "$VARNELO_TEST_HERE/accessibility_listener.py" >"$VARNELO_TEST_WORK/listener" 2>&1 &
  listener=$!
  trap "kill $listener $bus 2>/dev/null || true" EXIT
  for _ in $(seq 300); do
    if grep -q listening "$VARNELO_TEST_WORK/listener"; then break; fi
    if ! kill -0 $listener 2>/dev/null; then cat "$VARNELO_TEST_WORK/listener" >&2; exit 1; fi
    sleep 0.1
  done
  grep -q listening "$VARNELO_TEST_WORK/listener"
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 VARNELO_ACCESSIBILITY_BUS=1 "$@"
' accessibility_bus "$@"
