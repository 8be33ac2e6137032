# The web demo's server under hostile requests and stop signals, the Linux program's terminal face
# (in a pseudo-terminal and into a pipe, against recorded expectations; its exit codes without a
# game and without an X display), the Linux program on a full disk (its settings file kept whole),
# tavro --stats on hostile record files (sparse 64 GiB, the largest figures, a 50 MB line) under a
# memory limit, then the Linux program against a real browser: tavro
# plays the web demo in Chromium for 2 rounds at device scale factors 1 (in a pseudo-terminal: its
# status line kept in place), 1.25, 1.5 and 2, and in Firefox ESR at 1, 1.25 and 2, is told no zoom
# step fits at 1.75 (in Chromium) and at 1.5 (in Firefox), and
# once more with a second Chromium window over the game's (at 1.5 the zoom keys wait until tavro
# has said that no window shows the game and the player has brought the game's window to the
# front), and once more with the page's context menu opened over the point tavro clicks next and
# closed a few seconds later (no click goes into the menu, the page is not reloaded, play goes on).
# tavro --teach is driven in a pseudo-terminal with the pointer on each picture of the web demo's
# second artwork set in Chromium (each kept file the game's own picture), and then locates the game
# with the taught pictures alone.
# Builds what it needs in the native preset (nothing after scripts/test's build of it;
# the native tests step runs that build's test runner, the X11 port's tests included). Every
# browser run has its own Xvfb display, openbox and port; each is checked against the game's log
# (scripts/browser-demo). Outputs, screenshots included, land in build/browser-e2e/.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
cmake --preset native >/dev/null && nice cmake --build --preset native -j "${TAVRO_JOBS:-2}" --target tavro vanta-web tavro_log_check tavro_pointer_watch demo_templates || exit 1
# The runs play in real time and each has a display, a window manager and a port of its own, so
# they go in two groups side by side; each group's output is printed whole when both are done.
chromium_runs() {
  local status=0
  echo "-- the web demo's server answers only its own page and stops at once"
  bash tests/demo/web_server_check.sh build/native/demo/web/vanta-web || status=1
  echo "-- tavro's terminal face: a terminal and a pipe, the game never found, no X display"
  python3 tests/tavro/terminal_face_check.py build/native/src/tavro/tavro || status=1
  echo "-- tavro on a full disk keeps the settings file and says why"
  bash tests/tavro/settings_save_check.sh build/native/src/tavro/tavro || status=1
  for scale in 1 1.25 1.5 2; do
    echo "-- tavro plays the web demo in Chromium at device scale factor $scale"
    # At 1 in a pseudo-terminal, as a player runs it: the counters in one status line kept in place.
    pty=0
    [ "$scale" = 1 ] && pty=1
    TAVRO_DEMO_NO_BUILD=1 TAVRO_DEMO_PTY=$pty TAVRO_DEMO_OUT="$root/build/browser-e2e/scale-$scale" \
      scripts/browser-demo 2 "$scale" || status=1
  done
  echo "-- Firefox ESR at 1 (100 %): played with Ctrl+0 alone"
  TAVRO_DEMO_NO_BUILD=1 TAVRO_DEMO_BROWSER=firefox TAVRO_DEMO_OUT="$root/build/browser-e2e/firefox-1" \
    scripts/browser-demo 2 1 || status=1
  echo "-- Chromium at 1.75, which no zoom step undoes (tavro reads the scale from Chromium's command line):"
  echo "   the scale named once, no Ctrl+minus"
  TAVRO_DEMO_NO_BUILD=1 TAVRO_DEMO_UNMATCHED=1 TAVRO_DEMO_NO_SCALE=1 TAVRO_DEMO_OUT="$root/build/browser-e2e/unmatched-1.75" \
    scripts/browser-demo 2 1.75 || status=1
  return $status
}

other_runs() {
  local status=0
  echo "-- tavro --stats on hostile record files, under a memory limit"
  bash tests/tavro/stats_hostile_check.sh build/native/src/tavro/tavro || status=1
  echo "-- tavro --teach in a pseudo-terminal: the second artwork set's 24 pictures taught in Chromium,"
  echo "   then the game located with them alone (the built-in pictures hidden)"
  python3 tests/tavro/teach_check.py build/native/src/tavro/tavro build/native/demo/web/vanta-web \
    build/native/demo/demo_templates "$root/build/browser-e2e/teach" || status=1
  echo "-- Firefox ESR at 1.25 (its profile's layout.css.devPixelsPerPx): played through Firefox's zoom steps"
  TAVRO_DEMO_NO_BUILD=1 TAVRO_DEMO_BROWSER=firefox TAVRO_DEMO_OUT="$root/build/browser-e2e/firefox-1.25" \
    scripts/browser-demo 2 1.25 || status=1
  echo "-- Firefox ESR at 2: five Ctrl+minus down Firefox's steps to 50 %"
  TAVRO_DEMO_NO_BUILD=1 TAVRO_DEMO_BROWSER=firefox TAVRO_DEMO_OUT="$root/build/browser-e2e/firefox-2" \
    scripts/browser-demo 2 2 || status=1
  echo "-- Firefox ESR at 1.5, which Firefox's zoom steps cannot undo: the scale named once, no Ctrl+minus"
  TAVRO_DEMO_NO_BUILD=1 TAVRO_DEMO_BROWSER=firefox TAVRO_DEMO_UNMATCHED=1 TAVRO_DEMO_OUT="$root/build/browser-e2e/firefox-1.5" \
    scripts/browser-demo 2 1.5 || status=1
  echo "-- a second Chromium window over the game's (scale 1.5)"
  TAVRO_DEMO_NO_BUILD=1 TAVRO_DEMO_COVER=1 TAVRO_DEMO_OUT="$root/build/browser-e2e/covered" \
    scripts/browser-demo 2 1.5 || status=1
  echo "-- the page's context menu over the game's next click while tavro plays (scale 1.5)"
  TAVRO_DEMO_NO_BUILD=1 TAVRO_DEMO_MENU=1 TAVRO_DEMO_OUT="$root/build/browser-e2e/context-menu" \
    scripts/browser-demo 2 1.5 || status=1
  return $status
}

logs=$root/build/browser-e2e/logs
mkdir -p "$logs"
chromium_runs >"$logs/chromium.log" 2>&1 & first=$!
other_runs >"$logs/other.log" 2>&1 & second=$!
status=0
wait "$first" || status=1
wait "$second" || status=1
cat "$logs/chromium.log" "$logs/other.log"
exit $status
