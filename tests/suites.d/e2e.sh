# End to end under wine: the assistant plays the demo game (two processes, real windows, real
# captures, real clicks). Runs with the wine display of scripts/test already up.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
status=0
echo "-- three rounds with Always play again"
scripts/e2e-run build/win64 build/e2e/replay --rounds 3 --timeout 300 || status=1
echo "-- Always play again off: AutoPlay stops at the first round end"
scripts/e2e-run build/win64 build/e2e/no-replay --no-replay --seed 11 --timeout 200 || status=1
exit $status
