#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# The decoration Qt draws itself on Wayland, clicked for real: Weston with its desktop shell on
# its X11 backend inside a private Xvfb, xdotool as the user, the Wayland clipboard read by
# another program (wl-paste). The decoration offers a maximise button on every window, fixed
# size or not; Weston insists that a maximised window shows a frame of the size it configured.
# Checks that a click on that button, on the calculator, on About and on a message box, leaves the
# program running with no protocol error, each window back at its size, and the registers as
# they were; and that a drag on the calculator's corner leaves it at its size.
set -euo pipefail
program=$1
app_id=$2
source "$(dirname "$0")/../support/private_display.sh"
log=$work/proto.log
fail() {
  echo "decoration: $*" >&2
  [ -s "$work/app.log" ] && sed 's/^/decoration: the program said: /' "$work/app.log" >&2
  [ -f "$log" ] && grep -E "xdg_toplevel@[0-9]+\.(set_|unset_|configure)|set_window_geometry|\.error\(" \
    "$log" | tail -n 20 >&2
  exit 1
}

start_weston_in_xvfb desktop-shell.so bitmill-deco "$log" || fail "weston did not start"

QT_QPA_PLATFORM=wayland "$program" >"$work/app.log" 2>&1 &
app=$!
pids+=($app)
wait_for 10 grep -q "set_app_id(\"$app_id\")" "$log" || fail "no window appeared"
client=$(grep -m1 "set_app_id(\"$app_id\")" "$log" | sed -E 's/.*client (0x[0-9a-f]+) .*/\1/')

# A process that ended but was not waited for yet is a zombie.
running() {
  local state
  state=$(ps -o stat= -p "$app" 2>/dev/null || true)
  [ -n "$state" ] && [ "${state:0:1}" != Z ]
}
# Whether the log holds a line that matches since its line FROM.
logged_since() { tail -n +"$1" "$log" | grep -q -E "$2"; }
# The objects of the program's newest window whose title matches: "TOPLEVEL XDG_SURFACE SURFACE".
objects_of() {
  local toplevel xdg surface
  toplevel=$(grep -E "client $client rq xdg_toplevel@[0-9]+\.set_title\(\"$1" "$log" | tail -n1 |
    grep -o -E 'xdg_toplevel@[0-9]+')
  [ -n "$toplevel" ] || return 1
  xdg=$(grep -E "client $client rq xdg_surface@[0-9]+\.get_toplevel\(new id $toplevel\)" "$log" |
    tail -n1 | grep -o -E 'xdg_surface@[0-9]+' | head -n1)
  surface=$(grep -E "client $client rq xdg_wm_base@[0-9]+\.get_xdg_surface\(new id $xdg," "$log" |
    tail -n1 | grep -o -E 'wl_surface@[0-9]+')
  echo "$toplevel $xdg $surface"
}
# The size the window last gave as its geometry (the decoration included), as "W H".
geometry_of() {
  grep -E "client $client rq $1\.set_window_geometry\(" "$log" | tail -n1 |
    sed -E 's/.*\(-?[0-9]+, -?[0-9]+, ([0-9]+), ([0-9]+)\)$/\1 \2/'
}
geometry_is() { [ "$(geometry_of "$1")" = "$2" ]; }
configured() { [ -n "$(geometry_of "$1")" ]; }

# Weston's X11 backend moves its pointer by the X pointer's moves, and keeps it on its output:
# moving to one corner and then to the other puts the two in the same place, whatever came
# before.
pointer_to_screen() {
  xdotool mousemove 0 0
  sleep 0.1
  xdotool mousemove 1023 767
  sleep 0.1
}
# Where a surface's top left lies on the screen: the pointer is moved over the screen until it
# enters the surface, and the compositor tells the program where in the surface it entered.
# The steps of the grid must be smaller than the window.
locate() { # locate SURFACE [X_STEP Y_STEP]
  local x y from line
  pointer_to_screen
  for y in $(seq 50 "${3:-200}" 767); do
    for x in $(seq 50 "${2:-300}" 1023); do
      from=$(($(wc -l <"$log") + 1))
      xdotool mousemove "$x" "$y"
      sleep 0.1
      line=$(tail -n +"$from" "$log" | grep -E "client $client ev wl_pointer@[0-9]+\.enter\([0-9]+, $1, " |
        tail -n1 || true)
      if [ -n "$line" ]; then
        echo "$line" | sed -E "s/.*, ([0-9]+)\.[0-9]+, ([0-9]+)\.[0-9]+\)$/$x \1 $y \2/" |
          awk '{ print $1 - $2, $3 - $4 }'
        return 0
      fi
    done
  done
  return 1
}
# The maximise button, where the decoration draws it: the second of the three buttons at the
# right end of the title bar, its middle 40 pixels left of the window's right edge and 15 below
# its top.
click_maximise() { # click_maximise LEFT TOP WIDTH
  xdotool mousemove $(($1 + $3 - 40)) $(($2 + 15))
  sleep 0.3
  xdotool click 1
}
# Asks to be maximised, and is back at the size it had, without a protocol error.
# FROM is the log's line before the click; X and Y lie on a button of the window.
expect_maximise_refused() { # expect_maximise_refused XDG_SURFACE TOPLEVEL SIZE WHAT FROM X Y
  local from=$5
  wait_for 5 logged_since "$from" "$2\.set_maximized\(\)" ||
    fail "$4: the click on the maximise button asked for nothing"
  wait_for 5 logged_since "$from" "$2\.unset_maximized\(\)|client $client ev wl_display@1\.error\(" ||
    true
  sleep 0.5
  running || fail "$4: the program ended after its window was maximised"
  logged_since "$from" "client $client ev wl_display@1\.error\(" && fail "$4: a protocol error"
  wait_for 3 geometry_is "$1" "$3" ||
    fail "$4: the window is at $(geometry_of "$1") after the maximise, not at $3"
  # The window's next frame must be of a size the compositor takes. A window paints one when
  # the pointer rests on a button, and when the focus moves.
  xdotool mousemove "$6" "$7"
  sleep 0.3
  xdotool key --clearmodifiers Tab shift+Tab
  sleep 0.8
  running || fail "$4: the program ended at the window's next frame after the maximise"
  geometry_is "$1" "$3" || fail "$4: the window is at $(geometry_of "$1") after the maximise"
}

objects=$(objects_of "The Vantor Bitmill 64") || fail "the calculator's window is not among the program's"
read -r main_top main_xdg main_surface <<<"$objects"
wait_for 5 configured "$main_xdg" || fail "the calculator's window was never configured"
sleep 0.5
main_size=$(geometry_of "$main_xdg")
read -r main_w main_h <<<"$main_size"
place=$(locate "$main_surface") || fail "the pointer never met the calculator"
read -r main_x main_y <<<"$place"
# Points of the calculator, in pixels from its client area's top left, which lies inside the
# decoration's left edge (3 pixels) and below its title bar (30).
# maximise_dialog TITLE WHAT BUTTON_X BUTTON_Y CLOSING_KEY [X_STEP Y_STEP]: clicks the maximise
# button of the open dialog of that title, expects it refused as expect_maximise_refused does
# (resting the pointer on the dialog's button at that point), then closes it with the key.
maximise_dialog() {
  local top xdg surface size place x y from
  read -r top xdg surface <<<"$(objects_of "$1")"
  wait_for 5 configured "$xdg" || fail "$2 was never configured"
  sleep 0.5
  size=$(geometry_of "$xdg")
  place=$(locate "$surface" ${6:+"$6" "$7"}) || fail "the pointer never met $2"
  read -r x y <<<"$place"
  from=$(($(wc -l <"$log") + 1))
  click_maximise "$x" "$y" "${size%% *}"
  expect_maximise_refused "$xdg" "$top" "$size" "$2" "$from" $((x + $3)) $((y + $4))
  xdotool key --clearmodifiers "$5"
  wait_for 5 logged_since 1 "client $client rq $top\.destroy\(\)" ||
    fail "$5 did not close $2 after its maximise"
}

click_at() {
  xdotool mousemove $((main_x + 3 + $1)) $((main_y + 30 + $2))
  sleep 0.1
  xdotool click 1
}
clipboard_text() { timeout 5 wl-paste --no-newline 2>/dev/null || true; }
source "$(dirname "$0")/../support/window_points.sh"

expect_registers() { # expect_registers WHAT
  running || fail "A $1: the program has ended"
  expect_copied "${a_dec[@]}" 12345 "A $1"
  running || fail "B $1: the program has ended"
  expect_copied "${b_dec[@]}" 240 "B $1"
  running || fail "C $1: the program has ended"
  expect_copied "${c_dec[@]}" 12537 "C $1"
}

click_at "${a_dec[@]}"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "12345"
click_at "${b_dec[@]}"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "240"
click_at "${op_or[@]}"
sleep 0.3
expect_registers "typed, OR chosen"

from=$(($(wc -l <"$log") + 1))
click_maximise "$main_x" "$main_y" "$main_w"
expect_maximise_refused "$main_xdg" "$main_top" "$main_size" "the calculator" "$from" \
  $((main_x + 3 + info[0])) $((main_y + 30 + info[1]))
place=$(locate "$main_surface") || fail "the calculator is gone from the screen"
read -r main_x main_y <<<"$place"
expect_registers "after the maximise"

# A drag on the bottom right corner, outwards: the window stays at its size, and paints no frame
# of another.
from=$(($(wc -l <"$log") + 1))
pointer_to_screen
xdotool mousemove $((main_x + main_w - 2)) $((main_y + main_h - 2))
sleep 0.3
xdotool mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove $((main_x + main_w - 2 + 25 * step)) $((main_y + main_h - 2 + 40 * step))
  sleep 0.2
done
xdotool mouseup 1
sleep 0.5
logged_since "$from" "client $client rq $main_top\.resize\(" ||
  fail "the drag on the corner asked for no resize"
running || fail "the program ended after a drag on the corner"
geometry_is "$main_xdg" "$main_size" ||
  fail "a drag on the corner left the calculator at $(geometry_of "$main_xdg"), not at $main_size"
larger=$(tail -n +"$from" "$log" | grep -E "client $client rq wl_shm_pool@[0-9]+\.create_buffer\(" |
  sed -E 's/.*\(new id wl_buffer@[0-9]+, [0-9]+, ([0-9]+), ([0-9]+),.*/\1 \2/' |
  awk -v w="$main_w" '$1 > w' | head -n1)
[ -z "$larger" ] || fail "the calculator painted a frame of $larger while its corner was dragged"

# About, opened from the calculator, is of a fixed size too.
click_at "${info[@]}"
wait_for 5 objects_of "Info about" >/dev/null || fail "Info opened no About dialog"
maximise_dialog "Info about" About 269 218 Escape
expect_registers "after About"

# The message box of a refused shift: Qt's, of the size its text takes.
click_at "${shift_value[@]}"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "0"
click_at "${a_shl[@]}"
wait_for 5 objects_of "Shift-Value Error" >/dev/null || fail "a shift by 0 brought no message box"
maximise_dialog "Shift-Value Error" "the message box" 176 79 Return 200 100
expect_registers "after the message box"

kill -TERM "$app"
code=0
wait "$app" || code=$?
[ "$code" -eq 0 ] || fail "the program ended with $code"
echo "decoration: maximise refused on the calculator, About and a message box, a corner drag too;" \
  "the registers kept"
