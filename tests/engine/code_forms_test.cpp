// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "engine/code_forms.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/number_reader.h"
#include "engine/text_forms.h"

namespace {

using Items = std::vector<std::pair<std::string, std::string>>;  // label, text

// Flattens the forms in the order they come, so comparing two Items checks order, count, labels
// and texts at once. The note is left out and has its own test below.
Items ItemsOf(std::uint64_t v) {
  Items items;
  for (const CodeForm& form : CodeForms(v)) {
    items.emplace_back(form.label, form.text);
  }
  return items;
}

const std::string k8Zeros = "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00";

TEST(CodeForms, EveryItemsTextForTheValuesAtTheEdges) {
  // The list depends on the value. A fixed-width hex item appears when the value fits that width:
  // 0xFF has all four, 0xDEADBEEF starts at 32 bits and 1 << 63 has just the 64-bit one. The "All
  // 8 bytes" pair is dropped when the short byte lists already hold eight bytes, as it would
  // repeat them. Separators group digits in fours from the right, so 0xFF has none. The & is part
  // of the label and is compared with it.
  const struct {
    std::uint64_t value;
    Items items;
  } cases[] = {
      {0,
       {{"&C and C++", "0x0u"},
        {"C++ with digit &separators", "0x0u"},
        {"&Rust", "0x0_u64"},
        {"&Python", "0x0"},
        {"&Go", "0x0"},
        {"C# (.&NET)", "0x0UL"},
        {"&Java", "0x0L"},
        {"Hexadecimal, &8 bits", "0x00"},
        {"Hexadecimal, 1&6 bits", "0x0000"},
        {"Hexadecimal, &32 bits", "0x00000000"},
        {"Hexadecimal, 6&4 bits", "0x0000000000000000"},
        {"&Bytes, little-endian", "{0x00}"},
        {"Bytes, big-&endian", "{0x00}"},
        {"All 8 bytes, &little-endian", "{" + k8Zeros + "}"},
        {"All 8 bytes, big-en&dian", "{" + k8Zeros + "}"}}},
      {0xFF,
       {{"&C and C++", "0xFFu"},
        {"C++ with digit &separators", "0xFFu"},
        {"&Rust", "0xFF_u64"},
        {"&Python", "0xFF"},
        {"&Go", "0xFF"},
        {"C# (.&NET)", "0xFFUL"},
        {"&Java", "0xFFL"},
        {"Hexadecimal, &8 bits", "0xFF"},
        {"Hexadecimal, 1&6 bits", "0x00FF"},
        {"Hexadecimal, &32 bits", "0x000000FF"},
        {"Hexadecimal, 6&4 bits", "0x00000000000000FF"},
        {"&Bytes, little-endian", "{0xFF}"},
        {"Bytes, big-&endian", "{0xFF}"},
        {"All 8 bytes, &little-endian", "{0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}"},
        {"All 8 bytes, big-en&dian", "{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}"}}},
      {0xDEADBEEF,
       {{"&C and C++", "0xDEADBEEFu"},
        {"C++ with digit &separators", "0xDEAD'BEEFu"},
        {"&Rust", "0xDEAD_BEEF_u64"},
        {"&Python", "0xDEAD_BEEF"},
        {"&Go", "0xDEAD_BEEF"},
        {"C# (.&NET)", "0xDEAD_BEEFUL"},
        {"&Java", "0xDEAD_BEEFL"},
        {"Hexadecimal, &32 bits", "0xDEADBEEF"},
        {"Hexadecimal, 6&4 bits", "0x00000000DEADBEEF"},
        {"&Bytes, little-endian", "{0xEF, 0xBE, 0xAD, 0xDE}"},
        {"Bytes, big-&endian", "{0xDE, 0xAD, 0xBE, 0xEF}"},
        {"All 8 bytes, &little-endian", "{0xEF, 0xBE, 0xAD, 0xDE, 0x00, 0x00, 0x00, 0x00}"},
        {"All 8 bytes, big-en&dian", "{0x00, 0x00, 0x00, 0x00, 0xDE, 0xAD, 0xBE, 0xEF}"}}},
      {std::uint64_t{1} << 63,
       {{"&C and C++", "0x8000000000000000ull"},
        {"C++ with digit &separators", "0x8000'0000'0000'0000ull"},
        {"&Rust", "0x8000_0000_0000_0000_u64"},
        {"&Python", "0x8000_0000_0000_0000"},
        {"&Go", "0x8000_0000_0000_0000"},
        {"C# (.&NET)", "0x8000_0000_0000_0000UL"},
        {"&Java", "0x8000_0000_0000_0000L"},
        {"Hexadecimal, 6&4 bits", "0x8000000000000000"},
        {"&Bytes, little-endian", "{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}"},
        {"Bytes, big-&endian", "{0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}"}}},
      {UINT64_MAX,
       {{"&C and C++", "0xFFFFFFFFFFFFFFFFull"},
        {"C++ with digit &separators", "0xFFFF'FFFF'FFFF'FFFFull"},
        {"&Rust", "0xFFFF_FFFF_FFFF_FFFF_u64"},
        {"&Python", "0xFFFF_FFFF_FFFF_FFFF"},
        {"&Go", "0xFFFF_FFFF_FFFF_FFFF"},
        {"C# (.&NET)", "0xFFFF_FFFF_FFFF_FFFFUL"},
        {"&Java", "0xFFFF_FFFF_FFFF_FFFFL"},
        {"Hexadecimal, 6&4 bits", "0xFFFFFFFFFFFFFFFF"},
        {"&Bytes, little-endian", "{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}"},
        {"Bytes, big-&endian", "{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}"}}},
  };
  // The pairs are compared as a whole, so an extra item fails just as a wrong text does. HexText
  // names the value in the failure.
  for (const auto& c : cases) {
    EXPECT_EQ(ItemsOf(c.value), c.items) << HexText(c.value);
  }
}

TEST(CodeForms, TheSuffixOfCGrowsPastThirtyTwoBitsAndJavaSaysItIsSigned) {
  // front() is the "&C and C++" item. 0xFFFFFFFF is the largest value that gets the suffix u, and
  // one more makes it ull.
  EXPECT_EQ(CodeForms(0xFFFFFFFFu).front().text, "0xFFFFFFFFu");
  EXPECT_EQ(CodeForms(0x100000000u).front().text, "0x100000000ull");
  for (const CodeForm& form : CodeForms(1)) {
    // One comparison covers both directions: the Java item must carry a note, and the other items
    // must have none.
    EXPECT_EQ(form.note.empty(), form.label != "&Java") << form.label;
  }
}

// What a copy is pasted back as: the value, whatever it is and whichever item made it, except the
// byte initializers, whose order is their writer's guess. Each is printable ASCII, no blank at
// either end.
TEST(CodeForms, EveryCopyPastesBackToItsValue) {
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(20261219);
  // These lie on both sides of the 8, 16 and 32-bit limits, where the suffix and the set of items
  // change.
  std::vector<std::uint64_t> values = {0,       1,          0xFF,        0x100,     0xFFFF,
                                       0x10000, 0xFFFFFFFF, 0x100000000, UINT64_MAX};
  for (int i = 0; i < 2000; ++i) {
    // Unshifted, half of the random values would have bit 63 set and small ones would hardly
    // occur. The random shift of 0 to 63 spreads them over all lengths and stays below 64, where a
    // shift would be undefined.
    values.push_back(random() >> (random() % 64));
  }
  for (const std::uint64_t v : values) {
    for (const CodeForm& form : CodeForms(v)) {
      // Puts the label, value and text into any failure below, since the checks themselves show
      // just a character or a number.
      SCOPED_TRACE(std::string(form.label) + " of " + HexText(v) + ": " + form.text);
      // This has to be an ASSERT and come first: front() and back() on an empty string are
      // undefined.
      ASSERT_FALSE(form.text.empty());
      EXPECT_NE(form.text.front(), ' ');
      EXPECT_NE(form.text.back(), ' ');
      for (const char c : form.text) {
        // Accepts 0x20 to 0x7E. A byte above 0x7F is caught whether char is signed, where it is
        // negative and fails the first half, or unsigned, where it fails the second.
        ASSERT_TRUE(c >= 0x20 && c < 0x7F) << int(c);
      }
      // The leading brace tells the four byte lists from the number forms. ParseNumber must refuse
      // the lists. From the number forms it must strip what the languages add: 0xDEAD'BEEFu,
      // 0xDEAD_BEEF_u64 and 0xDEAD_BEEFL all read back as 0xDEADBEEF.
      const bool initializer = form.text.front() == '{';
      EXPECT_EQ(ParseNumber(form.text).value, initializer ? std::nullopt : std::optional(v));
    }
  }
}

}  // namespace
