# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Sourced by the tests that drive the calculator with real input: where its controls are, in
# pixels from its client area's top left, and a field's text as another program reads it from the
# clipboard after Ctrl+A, Ctrl+C. The test defines click_at X Y, a click there on its display, and
# clipboard_text, the clipboard as its display's tool reads it, and fail.
a_dec=(114 76)
b_dec=(114 102)
c_dec=(114 141)
op_or=(120 171)
led_8=(666 6)
info=(726 171)
shift_value=(582 171)
a_shl=(192 78)

copied() {
  click_at "$1" "$2"
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.3
  clipboard_text
}
expect_copied() { # expect_copied X Y TEXT WHAT
  local text
  text=$(copied "$1" "$2")
  [ "$text" = "$3" ] || fail "$4: the clipboard holds '$text', not '$3'"
}
