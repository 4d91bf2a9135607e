// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Identifiers of the templates, controls, strings, commands and the timer of the two windows.
#pragma once

#include "res/resource_ids.h"

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_CALC = 102;

constexpr int IDS_ABOUTBOX = 101;
constexpr unsigned IDM_ABOUTBOX = 0x0010;
constexpr unsigned IDM_ALWAYSONTOP = 0x0020;
// The Inspector, from the window menu and the register fields' menus.
constexpr unsigned IDM_INSPECTOR = 0x0030;
// The Inspector with the focus in its expression line.
constexpr unsigned IDM_EVALUATE = 0x0060;
// The same from a register field's menu, showing that field's register: IDM_EVALUATE + its row.
constexpr unsigned IDM_EVALUATE_A = IDM_EVALUATE + 1;
constexpr unsigned IDM_EVALUATE_B = IDM_EVALUATE + 2;
constexpr unsigned IDM_EVALUATE_C = IDM_EVALUATE + 3;
// What is kept across runs, from the window menu.
constexpr unsigned IDM_START_WITH_LAST = 0x0040;
constexpr unsigned IDM_FORGET_RECENT = 0x0050;
constexpr unsigned IDT_ANIMATION = 1;

// The calculator window.
constexpr int IDC_A_BIN = 1000;
constexpr int IDC_A_DEC = 1001;
constexpr int IDC_A_HEX = 1002;
constexpr int IDC_B_DEC = 1003;
constexpr int IDC_B_BIN = 1004;
constexpr int IDC_B_HEX = 1005;
constexpr int IDC_C_DEC = 1006;
constexpr int IDC_C_BIN = 1007;
constexpr int IDC_C_HEX = 1008;
constexpr int IDC_NIBBLE_0 = 1019;  // IDC_NIBBLE_0 + k for k = 0..15
constexpr int IDC_NIBBLE_15 = 1034;
constexpr int IDC_A_SHL = 1035;
constexpr int IDC_A_SHR = 1036;
constexpr int IDC_MARK_A = 1047;
constexpr int IDC_MARK_B = 1048;
constexpr int IDC_MARK_C = 1049;
constexpr int IDC_ADD = 1053;
constexpr int IDC_SUB = 1054;
constexpr int IDC_MUL = 1055;
constexpr int IDC_DIV = 1056;
constexpr int IDC_OP_AND = 1059;
constexpr int IDC_OP_OR = 1060;
constexpr int IDC_OP_XOR = 1061;
constexpr int IDC_OP_NOP = 1062;
constexpr int IDC_A_NOT = 1063;
constexpr int IDC_OP_AND_SEL = 1064;
constexpr int IDC_OP_OR_SEL = 1065;
constexpr int IDC_OP_XOR_SEL = 1068;
constexpr int IDC_OP_NOP_SEL = 1069;
constexpr int IDC_B_SHL = 1071;
constexpr int IDC_B_SHR = 1072;
constexpr int IDC_INFO = 1074;
constexpr int IDC_B_NOT = 1075;
constexpr int IDC_TIPS_ON = 1076;
constexpr int IDC_TIPS_OFF = 1077;
constexpr int IDC_SHIFT_VALUE = 1080;
constexpr int IDC_LED_ON_0 = 3001;  // IDC_LED_ON_0 + n for bit n = 0..63
constexpr int IDC_LED_ON_63 = 3064;
constexpr int IDC_LED_OFF_0 = 4001;  // IDC_LED_OFF_0 + n
constexpr int IDC_LED_OFF_63 = 4064;

// The register commands of the menus of A's and B's fields, delivered to the window as commands.
constexpr int IDM_A_SWAP_BYTES = 32771;
constexpr int IDM_A_ROTATE_LEFT = 32772;
constexpr int IDM_A_ROTATE_RIGHT = 32773;
constexpr int IDM_A_REVERSE_BITS = 32774;
constexpr int IDM_B_SWAP_BYTES = 32775;
constexpr int IDM_B_ROTATE_LEFT = 32776;
constexpr int IDM_B_ROTATE_RIGHT = 32777;
constexpr int IDM_B_REVERSE_BITS = 32778;

// The About dialog.
constexpr int IDC_MAIL_LINK = 1084;
constexpr int IDC_HOME_LINK = 1085;
constexpr int IDC_DONATE_LINK = 1086;
constexpr int IDC_MAIL_TEXT = 1100;
constexpr int IDC_HOME_TEXT = 1101;
constexpr int IDC_DONATE_TEXT = 1102;
