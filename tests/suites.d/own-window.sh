# The Linux program's own-window mode against a real browser: tavro --own-window starts Debian's
# Chromium itself on the web demo and plays 2 rounds through the browser's debugging pipe, once
# with --headless=new, once in a headed window on Xvfb with openbox that another window covers
# wholly while it plays, once with the game tab's renderer killed meanwhile (reloaded, play goes
# on), once with the browser ended meanwhile (tavro stops: "Game window closed"), and once with
# --hidden while the player types into another window (every key arrives there). Each run is
# checked against the game's log (rounds, no click on nothing, no key) and against the X server's
# pointer (never moved, never pressed) (scripts/own-window-demo). Then Firefox ESR, driven over
# WebDriver BiDi, headless, covered at 175 %, ended and hidden. Outputs land in build/own-window/.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
cmake --preset native >/dev/null && nice cmake --build --preset native -j "${TAVRO_JOBS:-2}" --target tavro vanta-web tavro_log_check tavro_pointer_watch || exit 1
status=0
for case_name in headless covered crash closed hidden; do
  echo "-- tavro --own-window plays the web demo in Chromium: $case_name"
  TAVRO_DEMO_NO_BUILD=1 scripts/own-window-demo 2 "$case_name" || status=1
done
# Firefox ESR over WebDriver BiDi: the same checks, without the crash (Chromium's renderer). The
# covered window is on a display at 175 % (Xft.dpi 168), where Firefox zooms every page by the
# system's text scale unless its profile says not to.
for case_name in headless covered closed hidden; do
  dpi=96
  [ "$case_name" = covered ] && dpi=168
  echo "-- tavro --own-window plays the web demo in Firefox: $case_name (Xft.dpi $dpi)"
  TAVRO_OWN_DPI=$dpi TAVRO_OWN_BROWSER=firefox TAVRO_OWN_OUT="$root/build/own-window/firefox-$case_name" \
    TAVRO_DEMO_NO_BUILD=1 scripts/own-window-demo 2 "$case_name" || status=1
done
exit $status
