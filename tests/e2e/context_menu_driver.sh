#!/usr/bin/env bash
# The player opens the page's context menu over the game while tavro plays it, keeps it open for a
# few seconds and closes it with a click on the empty desktop (Escape would reach the page as a
# key). Run in the background by scripts/browser-demo (TAVRO_DEMO_MENU=1) on the run's display:
#
#   context_menu_driver.sh OUT
#
# OUT holds the run's game.log, tavro.out and pointer.txt (tavro_pointer_watch's lines). The
# page's canvas takes right clicks for the game, so the menu is opened from the page's margin just
# above the canvas: it unfolds down and to the right over the game. It opens when the game shows
# one of the screens on which the next click lies under it (the GO screen, the play table; see
# menu_screens), and stays open while tavro says the game is covered where its click goes. Writes
# what it saw to OUT/menu.txt as key=value lines for context_menu_check.sh; a try in which the
# menu never showed or tavro never said so is noted and, while the run lasts, tried again.
set -uo pipefail
out=$1
log=$out/game.log
tavro=$out/tavro.out
watch=$out/pointer.txt
result=$out/menu.txt
hold_s=${TAVRO_MENU_HOLD:-6}
# Where the menu's corner goes, from the canvas's top-left: above the canvas, a little right of
# its middle, so the menu leaves the screens' emblems and the table's left side in view (tavro
# still knows the screen) and covers the buttons and click points right of them.
corner_dx=${TAVRO_MENU_DX:-480}
corner_dy=-12
# The game's screens whose next click lies under a menu there: GO and the play table.
menu_screens='kind=(10|7) '
# The spot on the empty desktop (below the browser window) the player clicks to close the menu.
close_x=1500
close_y=1150
: >"$result"
note() { echo "$*" >>"$result"; }

# The canvas's top-left on the screen: the first pixel after a run of the page's background
# (#1B1B24, the margin around the canvas) down the middle column of the game's window, and along
# a row inside the canvas.
canvas_origin() {
  local id geometry x y w h top left
  id=$(xdotool search --onlyvisible --name "Vanta - Play Free Online" 2>/dev/null | head -n 1)
  [ -n "$id" ] || return 1
  geometry=$(xwininfo -id "$id") || return 1
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
  w=$(sed -n 's/^ *Width: *//p' <<<"$geometry")
  h=$(sed -n 's/^ *Height: *//p' <<<"$geometry")
  top=$(import -window root -crop "1x$h+$((x + w / 2))+$y" -depth 8 txt:- 2>/dev/null |
    awk -F'[,:]' '/^[0-9]/ { if (index($0, "#1B1B24")) run++; else if (run >= 8) { print $2; exit } else run = 0 }')
  [ -n "$top" ] || return 1
  left=$(import -window root -crop "${w}x1+$x+$((y + top + 8))" -depth 8 txt:- 2>/dev/null |
    awk -F'[,:]' '/^[0-9]/ { if (index($0, "#1B1B24")) run++; else if (run >= 8) { print $1; exit } else run = 0 }')
  [ -n "$left" ] || return 1
  echo "$((x + left)) $((y + top))"
}

last_screen() { grep '^screen ' "$log" 2>/dev/null | tail -n 1; }

root_children() { xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ { print $1 }'; }

is_open() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

# A window's geometry on the screen as WxH+X+Y when it is a mapped override-redirect window.
popup_geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '/Override Redirect State: yes/ { o = 1 } /Map State: IsViewable/ { v = 1 }
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } /^ *Width:/ { w = $NF }
    /^ *Height:/ { h = $NF } END { if (o && v) print w "x" h "+" x "+" y }'
}

clients() { xprop -root _NET_CLIENT_LIST 2>/dev/null | sed 's/.*# //'; }

lines() { [ -f "$1" ] && wc -l <"$1" || echo 0; }

# Whole seconds since a time taken from EPOCHREALTIME.
since() { awk -v from="$1" -v to="$EPOCHREALTIME" 'BEGIN { printf "%d", to - from }'; }

# Play has begun once the game took a click: the page zoom is set by then.
for _ in $(seq 1200); do grep -q '^click ' "$log" 2>/dev/null && break; sleep 0.1; done
try=0
tried_screen=
while [ "$try" -lt 3 ] && [ "$SECONDS" -lt "${TAVRO_DEMO_TIMEOUT:-420}" ]; do
  # A screen on which the next click lies under the menu, not tried before.
  screen=$(last_screen)
  if ! grep -qE "$menu_screens" <<<"$screen" || grep -q 'over=1' <<<"$screen" || [ "$screen" = "$tried_screen" ]; then
    grep -q '^tavro: ' "$tavro" 2>/dev/null && break  # tavro has ended
    sleep 0.1
    continue
  fi
  tried_screen=$screen
  try=$((try + 1))
  origin=$(canvas_origin) || { note "try$try=no-canvas"; continue; }
  read -r cx cy <<<"$origin"
  mx=$((cx + corner_dx)) my=$((cy + corner_dy))
  children_before=$(root_children)
  clients_before=$(clients)
  # From the right click to the closing click the menu is (about to be) open: what the game logs
  # and what the pointer does between these marks is checked afterwards, the right click itself
  # excepted.
  log_from=$(lines "$log") watch_from=$(lines "$watch") tavro_from=$(lines "$tavro")
  xdotool mousemove "$mx" "$my" click 3
  menu= geometry=
  for _ in $(seq 30); do
    for id in $(root_children | grep -vFx -f <(printf '%s\n' $children_before)); do
      geometry=$(popup_geometry "$id")
      [ -n "$geometry" ] && { menu=$id; break 2; }
    done
    sleep 0.1
  done
  if [ -z "$menu" ]; then
    note "try$try=no-menu screen=\"$screen\" at=$mx,$my"
    continue
  fi
  opened=$EPOCHREALTIME
  xwininfo -root -tree >"$out/menu-tree-$try.txt" 2>&1
  import -window root "$out/menu-$try.png" 2>/dev/null
  covered=0
  still=1
  while [ "$(since "$opened")" -lt "$hold_s" ]; do
    sleep 0.5
    is_open "$menu" || { still=0; break; }
    tail -n +"$((tavro_from + 1))" "$tavro" | grep -q "Game covered" && covered=1
    # Without a word from tavro after a while the menu lies over no click of this screen.
    [ "$covered" = 0 ] && [ "$(since "$opened")" -ge 3 ] && break
  done
  log_to=$(lines "$log") watch_to=$(lines "$watch")
  held=$(awk -v from="$opened" -v to="$EPOCHREALTIME" 'BEGIN { printf "%.1f", to - from }')
  xdotool mousemove "$close_x" "$close_y" click 1
  gone=0
  for _ in $(seq 30); do is_open "$menu" || { gone=1; break; }; sleep 0.1; done
  sleep 1
  clients_after=$(clients)
  note "try$try=menu window=$menu geometry=$geometry canvas=$cx,$cy right_click=$mx,$my screen=\"$screen\" held_s=$held covered_said=$covered" \
    "open_until_closed=$still closed=$gone game_log_lines=$log_from,$log_to pointer_lines=$watch_from,$watch_to" \
    "clients_same=$([ "$clients_before" = "$clients_after" ] && echo 1 || echo 0)"
  [ "$covered" = 1 ] && break
done
note "tries=$try"
