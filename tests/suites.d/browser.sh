# The Linux program against a real browser. Builds the linux preset and runs its test runner (the
# portable tests plus the X11 port against windows of its own, with and without a window
# manager), then tavro plays the web demo in Chromium for 2 rounds at device scale factors 1,
# 1.25, 1.5 and 2, and once more with a second Chromium window over the game's (at 1.5 the zoom
# keys wait until tavro has said that no window shows the game and the player has brought the
# game's window to the front). Every browser run
# has its own Xvfb display and openbox; each is checked against the game's log
# (scripts/browser-demo). Outputs, screenshots included, land in build/browser-e2e/.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
cmake --preset linux >/dev/null && nice cmake --build --preset linux -j "${TAVRO_JOBS:-2}" || exit 1
status=0
echo "-- the linux preset's test runner (X11 port included)"
build/linux/tests/tavro_tests --gtest_brief=1 || status=1
for scale in 1 1.25 1.5 2; do
  echo "-- tavro plays the web demo in Chromium at device scale factor $scale"
  TAVRO_DEMO_NO_BUILD=1 TAVRO_DEMO_OUT="$root/build/browser-e2e/scale-$scale" scripts/browser-demo 2 "$scale" || status=1
done
echo "-- a second Chromium window over the game's (scale 1.5)"
TAVRO_DEMO_NO_BUILD=1 TAVRO_DEMO_COVER=1 TAVRO_DEMO_OUT="$root/build/browser-e2e/covered" \
  scripts/browser-demo 2 1.5 || status=1
exit $status
