# The X11 port and tavro under a Wayland compositor's XWayland, where the root window cannot be
# read: weston (headless) with XWayland, in mount and network namespaces of this suite's own (its
# X socket on a private /tmp/.X11-unix, its abstract sockets in a private network), so its
# display numbers collide with no other display on the machine. Inside: the port's XWayland test
# (each window's own pixels in place of the root's), then tavro's first line must say it captures
# window by window, and with no browser shown it says that a browser may run as a Wayland program
# and ends with exit code 3. Last, with no X display at all: tavro --own-window starts Chromium for
# Wayland and plays a round of the web demo there. Needs the native build's tavro_tests, tavro and
# vanta-web, weston, Xwayland, Chromium and unshare (run as root, or where user namespaces are
# allowed).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
cmake --preset native >/dev/null && nice cmake --build --preset native -j "${TAVRO_JOBS:-2}" --target tavro tavro_tests vanta-web || exit 1
out=$root/build/xwayland
rm -rf "$out"
mkdir -p "$out"
unshare_as=(unshare --mount --net --fork)
[ "$(id -u)" -eq 0 ] || unshare_as=(unshare --user --map-root-user --mount --net --fork)
# Without namespaces the compositor's displays could collide with the machine's: not run then.
if ! "${unshare_as[@]}" true 2>/dev/null; then
  echo "skipped: this machine allows no mount and network namespaces (${unshare_as[*]})"
  exit 0
fi
"${unshare_as[@]}" bash -s "$root" "$out" <<'INNER'
set -uo pipefail
root=$1 out=$2
mount -t tmpfs tmpfs /tmp/.X11-unix || { echo "FAIL: no private /tmp/.X11-unix"; exit 1; }
ip link set lo up  # the web demo's 127.0.0.1 in the private network
export XDG_RUNTIME_DIR=$out/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --xwayland --socket=wayland-test --width=1400 --height=1000 \
  --idle-time=0 --log="$out/weston.log" &
weston=$!
trap 'kill $weston 2>/dev/null; wait $weston 2>/dev/null' EXIT
for _ in $(seq 100); do grep -q "xserver listening on display" "$out/weston.log" 2>/dev/null && break; sleep 0.1; done
display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$out/weston.log")
[ -n "$display" ] || { echo "FAIL: weston started no XWayland"; cat "$out/weston.log"; exit 1; }
echo "weston headless, XWayland on $display (private to this suite)"
status=0
TAVRO_XWAYLAND_DISPLAY=$display "$root/build/native/tests/tavro_tests" --gtest_filter='X11XWayland.*' --gtest_brief=1 ||
  status=1
DISPLAY=$display WAYLAND_DISPLAY=wayland-test XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data \
  timeout --preserve-status 4 "$root/build/native/src/tavro/tavro" >"$out/tavro.out" 2>&1
code=$?
sed 's/^/  /' "$out/tavro.out"
head -n 1 "$out/tavro.out" | grep -q "window by window (the X server does not let the screen be read)$" ||
  { echo "FAIL: tavro did not say that it captures window by window"; status=1; }
[ "$(grep -c "window by window" "$out/tavro.out")" -eq 1 ] || { echo "FAIL: the capture's way said more than once"; status=1; }
grep -q "a browser runs as a Wayland program" "$out/tavro.out" ||
  { echo "FAIL: tavro did not name the Wayland session"; status=1; }
[ "$code" -eq 3 ] || { echo "FAIL: tavro ended with exit code $code, not 3 (the game never found)"; status=1; }
[ $status -eq 0 ] && echo "ok: window-by-window capture on XWayland, said once; the Wayland session named"

"$root/build/native/demo/web/vanta-web" --log "$out/game.log" --seed 3 >"$out/vanta-web.out" 2>&1 &
for _ in $(seq 100); do grep -q "^vanta-web: http" "$out/vanta-web.out" && break; sleep 0.1; done
url=$(sed -n 's/^vanta-web: \(http:.*\)$/\1/p' "$out/vanta-web.out")
# Debian's Chromium as this machine needs it (no GPU; no sandbox as root); tavro adds the rest.
extra="--disable-gpu --password-store=basic --window-size=1240,900"
[ "$(id -u)" -eq 0 ] && extra="$extra --no-sandbox"
printf '#!/bin/sh\nexec chromium %s "$@"\n' "$extra" >"$out/browser.sh"
chmod +x "$out/browser.sh"
env -u DISPLAY WAYLAND_DISPLAY=wayland-test XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data \
  timeout 120 "$root/build/native/src/tavro/tavro" --own-window "$url" --browser "$out/browser.sh" --autoplay \
  --always-play-again --rounds 1 >"$out/own-window.out" 2>&1
code=$?
tail -n 4 "$out/own-window.out" | sed 's/^/  /'
clicks=$(grep -c "^click" "$out/game.log" 2>/dev/null)
if [ "$code" -eq 0 ] && grep -q "^round " "$out/game.log" && [ "${clicks:-0}" -gt 0 ]; then
  echo "ok: with no X display tavro --own-window played a round on Wayland ($clicks clicks)"
else
  echo "FAIL: tavro --own-window on Wayland: exit code $code, ${clicks:-0} clicks, rounds: $(grep -c '^round ' "$out/game.log")"
  status=1
fi
exit $status
INNER
