# tavro keeps the player's settings file whole when it cannot write a new one, says so and ends
# with exit code 1: run under a file-size limit of 0 bytes (as on a full disk), stopped with
# SIGTERM. Needs the native build's tavro; starts its own Xvfb with xvfb-run.
# Usage: bash tests/tavro/settings_save_check.sh <path of tavro>
set -uo pipefail
tavro=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/flerin-tavro"
printf '; my own notes\r\n[SPEED]\r\nPlaySpeed:=9\r\n' >"$work/flerin-tavro/Zorvik.ini"
cp "$work/flerin-tavro/Zorvik.ini" "$work/before.ini"
# The limit is tavro's alone; its output goes through a pipe, which the limit does not cover.
XDG_CONFIG_HOME="$work" XDG_DATA_HOME="$work" xvfb-run -a bash -c '
  (ulimit -f 0; exec "$1") > >(cat) 2>&1 &
  pid=$!
  sleep 2
  kill -TERM $pid
  wait $pid
  echo "exit code $?"
' _ "$tavro" >"$work/out.txt" 2>&1
sed 's/^/  /' "$work/out.txt"
status=0
grep -q "^exit code 1$" "$work/out.txt" || { echo "FAIL: tavro did not end with exit code 1"; status=1; }
grep -q "the settings were not saved: cannot write $work/flerin-tavro/Zorvik.ini: .*too large" "$work/out.txt" ||
  { echo "FAIL: tavro did not say which file it could not save and why"; status=1; }
cmp -s "$work/before.ini" "$work/flerin-tavro/Zorvik.ini" || { echo "FAIL: the settings file changed"; status=1; }
[ "$(ls -A "$work/flerin-tavro")" = "Zorvik.ini" ] ||
  { echo "FAIL: files left beside the settings:"; ls -A "$work/flerin-tavro"; status=1; }
[ $status -eq 0 ] && echo "ok: tavro kept the settings file and said why it could not save it (exit code 1)"
exit $status
