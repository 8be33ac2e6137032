# End to end under wine on scaled displays: 120, 144 and 192 dots per inch (125, 150 and 200 %),
# in the wine prefix for scaled displays with wine's LogPixels set for each run (the main prefix
# stays at 96). The demo game draws its page at the scale, the assistant sends the zoom keys for
# it, finds the game and plays a round; the driver checks the keys the game received, that its
# page ended one device pixel per game pixel, the rounds and the clicks against the game's log,
# that the main window's controls all lie inside its client area, and that the client area is the
# 100 % window times the scale (the window's size in device pixels is printed). After each run the
# program's other windows (options dialog, about box, Game pictures, bug report, Statistics) open
# at that scale and must have no control cut off or on top of another (their pictures go into
# build/e2e/dpiN-windows/). At 144 dpi two more runs
# start as a new player does, with nobody bringing the game to the front for the assistant:
# AutoPlay pressed as soon as the assistant's window is up, and a blank browser window in front
# of the game that may get one Ctrl+0 but no zoom-out press. Runs with the wine display of
# scripts/test already up.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
source scripts/wine-env
status=0
seed=3
for dpi in 120 144 192; do
  echo "-- $dpi dots per inch"
  tavro_wine_prefix_at_dpi "$dpi" || { echo "could not set up the wine prefix for $dpi dpi"; status=1; continue; }
  scripts/e2e-run build/win64 "build/e2e/dpi$dpi" --rounds 1 --seed "$seed" --timeout 300 || status=1
  echo "-- $dpi dots per inch, the other windows"
  shots="build/e2e/dpi$dpi-windows"
  rm -rf "$shots" && mkdir -p "$shots"
  TAVRO_SCREENSHOT_DIR=$(tavro_windows_path "$shots") "$WINE64" build/win64/tests/tavro_win_tests.exe --gtest_brief=1 \
    --gtest_filter='MenusScreenshots.*:GamePicturesWindowTest.Screenshot:SupportBugReport.Screenshot:StatisticsScreenshots.LastDayWithThisRun:StatisticsScreenshots.Smallest' ||
    status=1
  if [ "$dpi" = 144 ]; then
    for start in autoplay-at-once browser-in-front; do
      echo "-- $dpi dots per inch, $start"
      scripts/e2e-run build/win64 "build/e2e/dpi$dpi-$start" --rounds 1 --seed "$seed" --timeout 300 \
        --start "$start" || status=1
    done
  fi
  tavro_wine_prefix_stop
  seed=$((seed + 1))
done
exit $status
