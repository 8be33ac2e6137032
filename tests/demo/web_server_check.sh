# The demo's web server answers only its own page, refuses a large body unread, and stops at once
# on SIGTERM, whenever it comes: right after start, or while the page's frame requests wait.
# Usage: bash tests/demo/web_server_check.sh <path of vanta-web>
set -uo pipefail
server=$1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL $pid 2>/dev/null; rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

start() {
  "$server" --log "$work/game.log" >"$work/out.txt" 2>&1 &
  pid=$!
  for _ in $(seq 200); do
    port=$(sed -n 's|^vanta-web: http://127.0.0.1:\([0-9]*\)/$|\1|p' "$work/out.txt")
    [ -n "$port" ] && return 0
    sleep 0.05
  done
  fail "vanta-web did not start: $(cat "$work/out.txt")"
  return 1
}

# Milliseconds until the server ends after SIGTERM; 99999 when it has not ended after 5 s.
stop_ms() {
  local begin=$(date +%s%N)
  kill -TERM $pid
  for _ in $(seq 500); do
    if ! kill -0 $pid 2>/dev/null; then
      wait $pid 2>/dev/null
      pid=
      echo $(( ($(date +%s%N) - begin) / 1000000 ))
      return
    fi
    sleep 0.01
  done
  echo 99999
}

post() {  # post <origin or ""> <body>: prints the status code
  local origin=()
  [ -n "$1" ] && origin=(-H "Origin: $1")
  curl -s -o /dev/null -w '%{http_code}' "${origin[@]}" --data-binary "$2" "http://127.0.0.1:$port/input"
}

start || exit 1
own="http://127.0.0.1:$port"
[ "$(post http://evil.example 'click 3 4 0 1')" = 403 ] || fail "input from another site's page was not refused"
[ "$(post null 'click 3 4 0 1')" = 403 ] || fail "input from a sandboxed page was not refused"
code=$(curl -s -o /dev/null -w '%{http_code}' -H "Host: evil.example:$port" "http://127.0.0.1:$port/frame?after=0")
[ "$code" = 403 ] || fail "a request under another host name (DNS rebinding) got $code, not 403"
grep -q "click x=3" "$work/game.log" && fail "a refused click reached the game"
[ "$(post "$own" 'click 3 4 0 1')" = 204 ] || fail "input from the game's own page was refused"
grep -q "click x=3 y=4" "$work/game.log" || fail "the own page's click did not reach the game"
[ "$(post "$own" 'click 0 -2147483648 0 1')" = 400 ] || fail "a click far off the canvas was not refused"

# A body of 10 MiB announced: the answer comes before a byte of it is sent.
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'POST /input HTTP/1.1\r\nHost: 127.0.0.1:%s\r\nOrigin: %s\r\nContent-Length: 10485760\r\n\r\n' "$port" "$own" >&3
read -r -t 5 answer <&3
exec 3<&-
case "$answer" in *" 413 "*) ;; *) fail "a 10 MiB body got '${answer:-no answer}', not 413" ;; esac

# Three frame requests waiting for a change (each would wait 15 s), then SIGTERM.
version=$(curl -s -D - -o /dev/null "$own/frame?after=999999999" | tr -d '\r' | sed -n 's/^X-Frame-Version: //p')
for _ in 1 2 3; do curl -s -o /dev/null -m 20 "$own/frame?after=$version" & done
sleep 0.5
ms=$(stop_ms)
echo "stopped with 3 frame requests waiting: $ms ms"
[ "$ms" -lt 5000 ] || fail "vanta-web did not stop within 5 s while frame requests waited"
wait

# SIGTERM at once after start, before or while the server starts listening.
for delay in 0 0.001 0.005 0.02 0.05; do
  "$server" >/dev/null 2>&1 &
  pid=$!
  sleep $delay
  ms=$(stop_ms)
  echo "stopped $delay s after start: $ms ms"
  [ "$ms" -lt 5000 ] || fail "a stop $delay s after start was lost"
done
[ $status -eq 0 ] && echo "ok: vanta-web answers only its own page, refuses large bodies unread and stops at once"
exit $status
