# The X11 port and tavro under a Wayland compositor's XWayland, where the root window cannot be
# read: weston (headless) with XWayland, in mount and network namespaces of this suite's own (its
# X socket on a private /tmp/.X11-unix, its abstract sockets in a private network), so its
# display numbers collide with no other display on the machine. Inside: the port's XWayland test
# (each window's own pixels in place of the root's), then tavro's first line must say it captures
# window by window, and with no browser shown it says that a browser may run as a Wayland program
# and ends with exit code 3. Needs the native build's tavro_tests and tavro, weston, Xwayland and
# unshare (run as root, or where user namespaces are allowed).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
cmake --preset native >/dev/null && nice cmake --build --preset native -j "${TAVRO_JOBS:-2}" --target tavro tavro_tests || exit 1
out=$root/build/xwayland
rm -rf "$out"
mkdir -p "$out"
unshare_as=(unshare --mount --net --fork)
[ "$(id -u)" -eq 0 ] || unshare_as=(unshare --user --map-root-user --mount --net --fork)
"${unshare_as[@]}" bash -s "$root" "$out" <<'INNER'
set -uo pipefail
root=$1 out=$2
mount -t tmpfs tmpfs /tmp/.X11-unix || { echo "FAIL: no private /tmp/.X11-unix"; exit 1; }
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
exit $status
INNER
