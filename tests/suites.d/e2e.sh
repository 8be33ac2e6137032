# End to end under wine: the assistant plays the demo game (two processes, real windows, real
# captures, real clicks). Runs with the wine display of scripts/test already up.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
status=0
echo "-- three rounds with Always play again; news served on 127.0.0.1"
scripts/e2e-run build/win64 build/e2e/replay --rounds 3 --ticker served --timeout 300 || status=1
echo "-- Always play again off: AutoPlay stops at the first round end; the news server is down"
scripts/e2e-run build/win64 build/e2e/no-replay --no-replay --seed 11 --ticker down --timeout 200 || status=1
echo "-- another window in front at start, the game window moved, widened and covered"
scripts/e2e-run build/win64 build/e2e/windows --windows --rounds 2 --seed 5 --timeout 300 || status=1
echo "-- Statistics and Game pictures opened during AutoPlay: off the main window, AutoPlay goes on"
scripts/e2e-run build/win64 build/e2e/others --others --rounds 2 --seed 5 --timeout 240 || status=1
echo "-- the game's second artwork set, built-in pictures hidden: all 24 pictures taught in Game pictures, then 3 rounds"
scripts/e2e-run build/win64 build/e2e/teach --teach --rounds 3 --seed 20 --timeout 600 || status=1
exit $status
