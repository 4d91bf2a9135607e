// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// A register value written as a literal of the languages programmers paste it into: plain ASCII,
// no blank at either end, nothing invisible. No window, no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CodeForm {
  std::string_view label;  // the menu item, "&" before its mnemonic
  std::string text;        // what it copies
  std::string_view note;   // what the item's help says beyond its label; empty for most
  bool startsGroup = false;
};

// What Java's long makes of a value above 2^63 - 1.
inline constexpr std::string_view kJavaSignedNote =
    "Java's long is signed: a value above 2^63 - 1 is written as its 64 bits, which Java reads "
    "as a negative number.";

// The forms of the value in the menu's order: C and C++ (the suffix the value needs, and with
// digit separators), Rust, Python, Go, C#, Java; hexadecimal zero-padded to each width from the
// smallest that holds the value up to 64 bits; its bytes as an initializer in either order, those
// it needs and, when it needs fewer, all eight.
std::vector<CodeForm> CodeForms(std::uint64_t v);
