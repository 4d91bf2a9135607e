// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The help tips' mark-up reader on any text: never a crash, nothing invented, nothing lost.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/tip_markup.h"

namespace {

// Spelled out rather than std::isspace, so that no locale can make the two sides disagree.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsNamed(std::string_view name, std::string_view lowerCase) {
  if (name.size() != lowerCase.size()) {
    return false;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c =
        name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
    if (c != lowerCase[i]) {
      return false;
    }
  }
  return true;
}

// Whether a tag, given by what stands between its '<' and '>', leaves no text behind: the
// alignment, heading and break tags written bare, and a rule whatever follows its name. A picture
// tag always leaves its text: the picture's run keeps the tag as written.
bool LeavesNoText(std::string_view inside) {
  while (!inside.empty() && IsBlank(inside.front())) {
    inside.remove_prefix(1);
  }
  while (!inside.empty() && IsBlank(inside.back())) {
    inside.remove_suffix(1);
  }
  std::size_t nameEnd = 0;
  while (nameEnd < inside.size() && !IsBlank(inside[nameEnd])) {
    ++nameEnd;
  }
  const std::string_view name = inside.substr(0, nameEnd);
  if (IsNamed(name, "hr")) {
    return true;
  }
  if (nameEnd < inside.size()) {
    return false;
  }
  for (const std::string_view bare : {"center", "/center", "h1", "/h1", "br", "br/"}) {
    if (IsNamed(name, bare)) {
      return true;
    }
  }
  return false;
}

// The runs' texts one after another, as the mark-up's rules make them: all of it, less line
// feeds, carriage returns, the second sign of each "<<" and the tags that leave no text. A tag
// reaches from a '<' to the next '>' unless another '<', a line feed or a carriage return comes
// first.
std::string TextShown(std::string_view markup) {
  std::string shown;
  for (std::size_t i = 0; i < markup.size(); ++i) {
    const char c = markup[i];
    if (c == '\n' || c == '\r') {
      continue;
    }
    if (c == '<' && i + 1 < markup.size() && markup[i + 1] == '<') {
      shown += '<';
      ++i;
      continue;
    }
    if (c == '<') {
      std::size_t close = i + 1;
      while (close < markup.size() && markup[close] != '>' && markup[close] != '<' &&
             markup[close] != '\n' && markup[close] != '\r') {
        ++close;
      }
      if (close < markup.size() && markup[close] == '>') {
        if (!LeavesNoText(markup.substr(i + 1, close - i - 1))) {
          shown += markup.substr(i, close - i + 1);
        }
        i = close;
        continue;
      }
    }
    shown += c;
  }
  return shown;
}

// A picture's run holds its tag as written and nothing more, so that no text hides behind it.
bool IsOneTag(std::string_view text) {
  return text.size() >= 2 && text.front() == '<' && text.back() == '>' &&
         text.find_first_of("<>", 1) == text.size() - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view markup(reinterpret_cast<const char*>(data), size);
  std::string shown;
  for (const TipLine& line : ParseTipMarkup(markup)) {
    for (const TipRun& run : line.runs) {
      shown += run.text;
      if (run.text.find_first_of("\r\n") != std::string::npos) {
        std::abort();  // a line feed always breaks the line, and carriage returns are dropped
      }
      if (run.kind == TipRun::Kind::Picture && (run.pictureId <= 0 || !IsOneTag(run.text))) {
        std::abort();
      }
    }
  }
  if (shown != TextShown(markup)) {
    std::abort();  // text was dropped, moved or made up
  }
  return 0;
}
