#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Runs a test program on a private X server (Xvfb) with no window manager and no compositing
# manager. The program finds the server's framebuffer file in BITMILL_TEST_FRAMEBUFFER.
set -euo pipefail
source "$(dirname "$0")/../support/private_display.sh"
start_xvfb -screen 0 1280x800x24 -fbdir "$work"
QT_QPA_PLATFORM=xcb BITMILL_TEST_FRAMEBUFFER="$work/Xvfb_screen0" "$@"
