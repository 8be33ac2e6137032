#!/usr/bin/env bash
# The checks of a browser run with the page's context menu over the game (context_menu_driver.sh):
#
#   context_menu_check.sh OUT
#
# reads OUT/menu.txt, game.log, pointer.txt (tavro_pointer_watch) and vanta-web.out. Passes when
# the menu opened over the game, tavro said the game was covered where its click goes, nothing
# pressed a pointer button and the game took no click while the menu was open, the menu stayed
# open until the player closed it (a click into it would have chosen one of its items), no window
# came up and the page was loaded once (no Reload, Back, Save as..., Print... chosen), and the game
# took clicks again once the menu was closed. Prints what it saw; exits 1 when a check failed.
set -uo pipefail
out=$1
result=$out/menu.txt
failed=0
fail() { echo "FAILED: $*"; failed=1; }
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<" $2"; }
# The lines of FILE after its first FROM lines up to line TO.
between() { [ "$3" -gt "$2" ] && sed -n "$(($2 + 1)),$3p" "$1"; }

[ -s "$result" ] || { echo "FAILED: the menu driver left no record ($result)"; exit 1; }
menus=$(grep -c '=menu ' "$result")
[ "$menus" -gt 0 ] || fail "the page's context menu never opened: $(tr '\n' ' ' <"$result")"
grep -q 'covered_said=1' "$result" ||
  fail "tavro never said the game was covered while the menu was open: the menu lay over none of its clicks"

while read -r line; do
  try=${line%%=*}
  geometry=$(field geometry "$line")
  read -r w h x y <<<"$(tr 'x+' '  ' <<<"$geometry")"
  read -r log_from log_to <<<"$(field game_log_lines "$line" | tr ',' ' ')"
  read -r watch_from watch_to <<<"$(field pointer_lines "$line" | tr ',' ' ')"
  read -r right_x right_y <<<"$(field right_click "$line" | tr ',' ' ')"
  # What the X server's pointer did while the menu was open: presses anywhere (but the right click
  # that opened it), and moves onto the
  # menu (tavro refuses a covered click before it moves the pointer; a menu that comes up between
  # that look and the press is seen after the move, which is fine as long as nothing is pressed).
  read -r presses moves <<<"$(between "$out/pointer.txt" "$watch_from" "$watch_to" |
    awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v rx="$right_x" -v ry="$right_y" '
      $1 == "press" && !($2 == 3 && $3 == rx && $4 == ry) { p++ }
      $1 == "move" && !($2 == rx && $3 == ry) && $2 >= x && $2 < x + w && $3 >= y && $3 < y + h { a++ }
      END { print p + 0, a + 0 }')"
  clicks=$(between "$out/game.log" "$log_from" "$log_to" | grep -c '^click ')
  shown=$(sed -n 's/.*screen="[a-z]* \([^ ]*\) \([^ ]*\).*/\1 \2/p' <<<"$line")
  echo "$try: menu $geometry open $(field held_s "$line") s over the game's screen $shown," \
    "tavro said covered: $(field covered_said "$line"), pointer moves onto the menu $moves, buttons pressed $presses," \
    "clicks the game took $clicks"
  if [ "$(field covered_said "$line")" = 1 ]; then
    [ "$presses" = 0 ] || fail "$try: a pointer button was pressed $presses times while the menu was open over tavro's next click"
    [ "$clicks" = 0 ] || fail "$try: the game took $clicks clicks while the menu was open over tavro's next click"
    [ "$(field open_until_closed "$line")" = 1 ] || fail "$try: the menu closed before the player closed it (a click went into it?)"
    sed -n "$((log_to + 1)),\$p" "$out/game.log" | grep -q '^click ' ||
      fail "$try: the game took no click after the menu closed"
  fi
  [ "$(field closed "$line")" = 1 ] || fail "$try: the menu did not close on a click on the desktop"
  [ "$(field clients_same "$line")" = 1 ] || fail "$try: a window came or went while the menu was open (an item chosen?)"
done < <(grep '=menu ' "$result")

pages=$(grep -c '^vanta-web: page requested' "$out/vanta-web.out")
[ "$pages" = 1 ] || fail "the page was requested $pages times (reloaded or navigated from the menu?)"
exit $failed
