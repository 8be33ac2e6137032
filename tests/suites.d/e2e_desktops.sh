# End to end under wine on desktops as players have them: the game window at the screen's edges,
# a window too small for the game, a short absence during AutoPlay, a second browser window in
# front, a pop-up of the game window over a button. Runs with the wine display of scripts/test up
# (a 1600 x 1200 screen). Each run prints its rounds, clicks, refused clicks and the time to the
# first located game. The assistant's own window opens at the screen's top left corner: a game
# window placed at the left keeps its counters clear of it. About 3 minutes in all.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
status=0
run() {  # run <name> <what> <tavro_e2e options...>
  local name=$1 what=$2; shift 2
  echo "-- $what"
  scripts/e2e-run build/win64 "build/e2e/$name" "$@" || status=1
}
run edges "the game window touching the screen's right and bottom edges, as a maximised one does" \
  --window 400,300,1200,900 --rounds 1 --seed 2 --timeout 240
run beyond-right "a third of the game window beyond the screen's right edge" \
  --window 560,30,1560,900 --game-offset 20,110 --rounds 1 --seed 3 --timeout 240
run blank-browser "a blank browser window beside the game and above it in z-order" \
  --desktop blank --window 0,380,1130,810 --game-offset 100,50 --rounds 1 --seed 3 --timeout 240
run popup "a pop-up owned by the game window over a button" \
  --desktop popup --rounds 1 --seed 4 --timeout 240
run minimise "the game minimised for 20 s during AutoPlay, then restored" \
  --desktop minimise --minimise-seconds 20 --rounds 2 --seed 6 --timeout 300
run small "a window too small for the game (1366 x 768)" \
  --desktop small --window 0,0,1366,768 --rounds 1 --seed 8 --timeout 240
exit $status
