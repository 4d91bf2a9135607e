#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# The program as a native Wayland client driven by real input: Weston on its X11 backend inside a
# private Xvfb (a headless Weston has no seat, and a menu needs one), with xdotool as the user.
# Checks, through the protocol messages Weston sees, that the window carries the desktop entry's
# name, that a balloon shows and stays while the pointer rests under it, that the window menu
# opens on a right click and on Alt+Space and closes on Escape, and that the program ends with 0
# when asked.
set -euo pipefail
program=$1
app_id=$2
source "$(dirname "$0")/../support/private_display.sh"
fail() {
  echo "real_input: $*" >&2
  [ -f "$work/proto.log" ] && grep -E "wl_keyboard|xdg_popup|get_popup" "$work/proto.log" | tail -n 30 >&2
  exit 1
}
count() { grep -c -E "$1" "$work/proto.log" || true; }

start_weston_in_xvfb kiosk-shell.so bitmill-input "$work/proto.log" || fail "weston did not start"

QT_QPA_PLATFORM=wayland "$program" &
app=$!
wait_for 10 grep -q 'set_app_id' "$work/proto.log" || fail "no window appeared"
grep -q "set_app_id(\"$app_id\")" "$work/proto.log" || fail "the window's application id is not $app_id"
sleep 1

# The kiosk shell centres the window (768 x 196) on the 1024 x 768 output; (400, 122) of the
# window is its background.
popup_opened() { [ "$(count 'ev xdg_popup@[0-9]+\.configure')" -gt "$1" ]; }
popup_closed() { [ "$(count 'rq xdg_popup@[0-9]+\.destroy|ev xdg_popup@[0-9]+\.popup_done')" -gt "$1" ]; }
# A balloon shows once the pointer rests on "A & B" (at (60, 170) of the window), and stays: the
# pointer lies under the balloon's tip but passes through it to the window.
opened=$(count 'ev xdg_popup@[0-9]+\.configure')
closed=$(count 'rq xdg_popup@[0-9]+\.destroy|ev xdg_popup@[0-9]+\.popup_done')
xdotool mousemove $((128 + 60)) $((286 + 170))
sleep 0.2
xdotool mousemove $((128 + 61)) $((286 + 170))
wait_for 5 popup_opened "$opened" || fail "no balloon showed for the resting pointer"
sleep 1
popup_closed "$closed" && fail "the balloon closed although the pointer rested"
xdotool mousemove $((128 + 400)) $((286 + 122))
wait_for 5 popup_closed "$closed" || fail "the balloon stayed after the pointer moved on"

opened=$(count 'ev xdg_popup@[0-9]+\.configure')
closed=$(count 'rq xdg_popup@[0-9]+\.destroy|ev xdg_popup@[0-9]+\.popup_done')
xdotool mousemove $((128 + 400)) $((286 + 122)) click 3
wait_for 5 popup_opened "$opened" || fail "a right click on the background opened no menu"
xdotool key Escape
wait_for 5 popup_closed "$closed" || fail "Escape did not close the window menu"

opened=$(count 'ev xdg_popup@[0-9]+\.configure')
closed=$(count 'rq xdg_popup@[0-9]+\.destroy|ev xdg_popup@[0-9]+\.popup_done')
sleep 0.5
xdotool key alt+space
wait_for 5 popup_opened "$opened" || fail "Alt+Space opened no menu"
xdotool key Escape
wait_for 5 popup_closed "$closed" || fail "Escape did not close the menu Alt+Space opened"

kill -TERM "$app"
code=0
wait "$app" || code=$?
[ "$code" -eq 0 ] || fail "the program ended with $code"
echo "real_input: the window menu opens and closes by mouse and keyboard; the program ended with 0"
