#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# The program as a user meets it on an X desktop: a private Xvfb with a window manager (Openbox),
# real key and mouse events from xdotool, and the clipboard read by another program (xclip).
# Checks that the window keeps its size, then types into A, chooses OR, copies C and reads it
# from the clipboard, clicks an LED, writes a bit field in the Inspector, opens and closes About
# and the shift-value message box, and ends the program by a signal while About is open: it must
# end with 0.
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/private_display.sh"
fail() {
  echo "window_manager: $*" >&2
  exit 1
}
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
shown() { [ -n "$(window_named "$1")" ]; }
gone() { [ -z "$(window_named "$1")" ]; }

start_xvfb -screen 0 1024x768x24
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  fail "the window manager did not start"

QT_QPA_PLATFORM=xcb "$program" &
app=$!
pids+=($app)
wait_for 10 shown "The Vantor Bitmill 64" || fail "no window appeared"
main=$(window_named "The Vantor Bitmill 64")
# The window manager framed the window and gave it the focus.
xprop -id "$(xdotool getactivewindow)" WM_NAME | grep -q '"The Vantor Bitmill 64"' ||
  fail "the window manager did not make the window active"
# The window is of fixed size: the window manager offers no maximising, and a request to resize
# it changes nothing.
xprop -id "$main" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE &&
  fail "the window manager offers to maximise the fixed-size window"
xdotool windowsize "$main" 1000 600
sleep 0.5
xdotool getwindowgeometry "$main" | grep -q "Geometry: 768x196" ||
  fail "the window took another size: $(xdotool getwindowgeometry "$main" | grep Geometry)"

click_at() { xdotool mousemove --window "$main" "$1" "$2" click "${3:-1}"; }
clipboard_text() { xclip -o -selection clipboard 2>/dev/null; }
source "$(dirname "$0")/../support/window_points.sh"

click_at "${a_dec[@]}"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "12ab"  # the letters are no decimal digits: they are taken back
click_at "${op_or[@]}"
sleep 0.3
expect_copied "${c_dec[@]}" 12 "A typed, OR chosen, C copied"

# Copying A marks row A again, so that the LED row shows A and a click switches A's bit.
expect_copied "${a_dec[@]}" 12 "A typed"
click_at "${led_8[@]}"
sleep 0.3
expect_copied "${a_dec[@]}" 268 "LED 8 clicked"
expect_copied "${c_dec[@]}" 268 "C after the LED"

# The Inspector opens with Ctrl+I as the calculator's own window, takes keys while the calculator
# runs modal, and its bit field (bits 31 down to 0 at first) writes A; Escape closes it alone.
click_at "${a_dec[@]}"
xdotool key --clearmodifiers ctrl+i
wait_for 5 shown "Inspector" || fail "Ctrl+I opened no Inspector"
xprop -id "$(window_named Inspector)" WM_TRANSIENT_FOR | grep -q "window id" ||
  fail "the Inspector is not the calculator's window"
sleep 0.3
xdotool key --clearmodifiers alt+v
xdotool type --delay 30 "7"
xdotool key --clearmodifiers Return
sleep 0.3
xdotool key --clearmodifiers Escape
wait_for 5 gone "Inspector" || fail "Escape did not close the Inspector"
shown "The Vantor Bitmill 64" || fail "closing the Inspector closed the calculator"
expect_copied "${a_dec[@]}" 7 "A after the Inspector's bit field"

click_at "${info[@]}"
wait_for 5 shown 'Info about "The Vantor Bitmill 64"' || fail "Info opened no About dialog"
xdotool key --clearmodifiers Escape
wait_for 5 gone 'Info about "The Vantor Bitmill 64"' || fail "Escape did not close About"

click_at "${shift_value[@]}"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "0"
click_at "${a_shl[@]}"
wait_for 5 shown "Shift-Value Error" || fail "a shift by 0 brought no message box"
xdotool key --clearmodifiers Return
wait_for 5 gone "Shift-Value Error" || fail "Enter did not close the message box"
expect_copied "${a_dec[@]}" 7 "A after the refused shift"

# Another program's clipboard pasted as a number by the field's shortcut; the field's menu, by a
# right click and by the Menu key, each chosen by its item's mnemonic.
printf '0x2A' | xclip -selection clipboard
click_at "${a_dec[@]}"
xdotool key --clearmodifiers ctrl+shift+v
sleep 0.3
expect_copied "${a_dec[@]}" 42 "A after Ctrl+Shift+V of 0x2A"
click_at "${a_dec[@]}" 3
sleep 0.5
xdotool key --clearmodifiers b  # Swap &bytes
sleep 0.3
expect_copied "${a_dec[@]}" 3026418949592973312 "A after its menu's Swap bytes"
click_at "${a_dec[@]}"
xdotool key --clearmodifiers Menu
sleep 0.5
xdotool key --clearmodifiers v  # Re&verse bits
sleep 0.3
expect_copied "${a_dec[@]}" 84 "A after its menu's Reverse bits, opened by the Menu key"

click_at "${info[@]}"
wait_for 5 shown 'Info about "The Vantor Bitmill 64"' || fail "Info opened no About dialog"
kill -TERM "$app"
code=0
ended() { # a process that ended but was not waited for yet is a zombie
  local state
  state=$(ps -o stat= -p "$app" 2>/dev/null || true)
  [ -z "$state" ] || [ "${state:0:1}" = Z ]
}
wait_for 1 ended || fail "the program still ran a second after SIGTERM with About open"
wait "$app" || code=$?
[ "$code" -eq 0 ] || fail "the program ended with $code"
echo "window_manager: typed, clicked, copied, pasted as a number, the field menu by mouse and key, About and the message box opened and closed; ended with 0"
