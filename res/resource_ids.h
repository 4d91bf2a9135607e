// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Resource numbers of the pictures and the icon, shared by the windows and the picture tools.
#pragma once

constexpr int IDR_MAINFRAME = 128;

constexpr int IDB_LED_ON = 133;
constexpr int IDB_LED_OFF = 134;
// In these four pairs the selected look comes first, its plain look one higher: 135, then 136.
constexpr int IDB_AND_SEL = 135;
constexpr int IDB_AND = 136;
constexpr int IDB_OR_SEL = 137;
constexpr int IDB_OR = 138;
constexpr int IDB_XOR_SEL = 139;
constexpr int IDB_XOR = 140;
constexpr int IDB_NOP_SEL = 141;
constexpr int IDB_NOP = 142;
constexpr int IDB_BACKGROUND = 143;
constexpr int IDB_ABOUT_PICTURE = 145;
// Here the pressed look is one higher than the normal one, 146 then 147, the reverse of the
// selected pairs above, so no single offset finds a partner.
constexpr int IDB_MAIL = 146;
constexpr int IDB_MAIL_PRESSED = 147;
constexpr int IDB_HOME = 148;
constexpr int IDB_HOME_PRESSED = 149;
constexpr int IDB_DONATE = 150;
constexpr int IDB_DONATE_PRESSED = 151;
constexpr int IDB_BACKGROUND_LOW = 152;
constexpr int IDB_INFO = 153;
constexpr int IDB_INFO_PRESSED = 154;
constexpr int IDB_TIPS_OFF = 155;
constexpr int IDB_TIPS_OFF_PRESSED = 156;
constexpr int IDB_TIPS_ON = 157;
constexpr int IDB_TIPS_ON_PRESSED = 158;
constexpr int IDB_TIP_AND = 159;
constexpr int IDB_TIP_OR = 160;
constexpr int IDB_TIP_TOOLTIPS = 161;
constexpr int IDB_TIP_XOR = 162;
constexpr int IDB_TIP_NOT_A = 163;
constexpr int IDB_TIP_NOT_B = 164;
constexpr int IDB_TIP_SHL_A = 165;
constexpr int IDB_TIP_SHL_B = 166;
constexpr int IDB_TIP_SHR_A = 167;
constexpr int IDB_TIP_SHR_B = 168;
constexpr int IDB_TIP_LED = 169;
constexpr int IDB_TIP_INPUT = 170;
constexpr int IDB_TIP_RESULT = 171;
