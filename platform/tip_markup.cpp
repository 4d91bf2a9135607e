// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/tip_markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace {

// The cast to unsigned char matters: tolower is undefined for negative char values, which UTF-8
// bytes can be.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
    s.remove_prefix(1);
  }
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
    s.remove_suffix(1);
  }
  return s;
}

// The value of name=value among a tag's attributes, quotes taken off; empty when absent.
std::optional<std::string> Attribute(std::string_view attributes, std::string_view name) {
  // Lowering keeps every byte's position, so a place found in the copy also holds in the original,
  // from which the value is cut with its letter case intact.
  const std::string lower = Lower(attributes);
  const std::string key = std::string(name) + "=";
  std::size_t at = lower.find(key);
  // The name must come first or follow a space; otherwise "bgcolor=red" would answer for "color".
  while (at != std::string::npos && at > 0 &&
         !std::isspace(static_cast<unsigned char>(lower[at - 1]))) {
    at = lower.find(key, at + 1);
  }
  if (at == std::string::npos) {
    return std::nullopt;
  }
  std::string_view value = attributes.substr(at + key.size());
  if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
    const char quote = value.front();
    value.remove_prefix(1);
    // Without a closing quote, find gives npos and the value runs to the end of the attributes.
    value = value.substr(0, value.find(quote));
  } else {
    std::size_t end = 0;
    while (end < value.size() && !std::isspace(static_cast<unsigned char>(value[end]))) {
      ++end;
    }
    value = value.substr(0, end);
  }
  return std::string(value);
}

// Reads a mark-up in one pass, gathering runs in m_line and moving each finished line to m_lines.
// Centring and heading are switches that last across lines until their closing tags. Read moves
// the result out, so a Reader serves one reading.
class Reader {
 public:
  std::vector<TipLine> Read(std::string_view markup) {
    std::size_t i = 0;
    while (i < markup.size()) {
      const char c = markup[i];
      if (c == '\r') {
        ++i;
      } else if (c == '\n') {
        BreakLine();
        ++i;
      } else if (c == '<' && i + 1 < markup.size() && markup[i + 1] == '<') {
        // Tested before the tag case, so "<<br>" gives "<" and then the plain text "br>", not a
        // line break.
        AddText("<");
        i += 2;
      } else if (c == '<') {
        i = ReadTag(markup, i);
      } else {
        // The character at i is none of the three sought, so the text has at least one character
        // and the loop moves on.
        const std::size_t end = markup.find_first_of("<\r\n", i);
        const std::size_t stop = end == std::string_view::npos ? markup.size() : end;
        AddText(markup.substr(i, stop - i));
        i = stop;
      }
    }
    // Only a line with runs is closed here: "a" and "a\n" both give one line, while "a\n\n" gives
    // two.
    if (!m_line.runs.empty()) {
      BreakLine();
    }
    return std::move(m_lines);
  }

 private:
  // Reads the tag at markup[i] == '<' and returns where reading goes on. A tag ends at the first
  // '>' on its line; another '<' or the line's end before it means there was no tag. Looking no
  // further than that keeps reading in one pass: what lies between is read once more as text.
  std::size_t ReadTag(std::string_view markup, std::size_t i) {
    const std::size_t close = markup.find_first_of("<>\r\n", i + 1);
    if (close == std::string_view::npos || markup[close] != '>') {
      AddText("<");  // no tag after all: the sign stands for itself
      return i + 1;
    }
    const std::string_view whole = markup.substr(i, close - i + 1);
    const std::string_view inside = Trim(markup.substr(i + 1, close - i - 1));
    std::size_t nameEnd = 0;
    while (nameEnd < inside.size() && !std::isspace(static_cast<unsigned char>(inside[nameEnd]))) {
      ++nameEnd;
    }
    const std::string name = Lower(inside.substr(0, nameEnd));
    const std::string_view attributes = inside.substr(nameEnd);
    // The plain switches and breaks take no attributes; "<h1 x>" falls through and is shown as
    // text.
    const bool bare = attributes.empty();
    if (bare && name == "center") {
      m_centred = true;
    } else if (bare && name == "/center") {
      m_centred = false;
    } else if (bare && name == "h1") {
      m_heading = true;
    } else if (bare && name == "/h1") {
      m_heading = false;
    } else if (bare && (name == "br" || name == "br/")) {
      BreakLine();
    } else if (name == "hr") {
      AddRule(Attribute(attributes, "color").value_or("black"));
    } else if (name != "bmp" || !AddPicture(attributes, whole)) {
      // Reached for unknown tags and for a bmp that AddPicture refused; it refuses before touching
      // any state, so nothing has to be undone.
      AddText(whole);
    }
    return close + 1;
  }

  bool AddPicture(std::string_view attributes, std::string_view whole) {
    const std::optional<std::string> id = Attribute(attributes, "idres");
    int number = 0;
    if (!id || id->empty()) {
      return false;
    }
    const auto [end, ec] = std::from_chars(id->data(), id->data() + id->size(), number);
    // The whole value must be a positive int: "12x", "0", "-3" and an overflowing number are
    // refused.
    if (ec != std::errc() || end != id->data() + id->size() || number <= 0) {
      return false;
    }
    TipRun run;
    run.kind = TipRun::Kind::Picture;
    run.text = whole;
    run.pictureId = number;
    // Has to come before the push, since StartRun sets the alignment only while the line has no
    // runs.
    StartRun();
    m_line.runs.push_back(std::move(run));
    return true;
  }

  void AddText(std::string_view text) {
    if (text.empty()) {
      return;
    }
    StartRun();
    // Joins neighbouring text of one style, so the pieces "a", "<x>" and "b" become the single run
    // "a<x>b". A picture or a change of heading starts a new run.
    if (!m_line.runs.empty() && m_line.runs.back().kind == TipRun::Kind::Text &&
        m_line.runs.back().heading == m_heading) {
      m_line.runs.back().text += text;
      return;
    }
    TipRun run;
    run.text = text;
    run.heading = m_heading;
    m_line.runs.push_back(std::move(run));
  }

  // A line takes the alignment that holds where its first run begins.
  void StartRun() {
    // Once something follows the rule, the next break belongs to that line and must not be
    // swallowed.
    m_afterRule = false;
    if (m_line.runs.empty()) {
      m_line.centred = m_centred;
    }
  }

  void BreakLine() {
    // Swallows just one break: "<hr>\n" adds no empty line, "<hr>\n\n" adds one.
    if (m_line.runs.empty() && m_afterRule) {
      m_afterRule = false;  // a rule ends its line by itself
      return;
    }
    // No run has set the alignment of an empty line, so it takes the one in force now.
    if (m_line.runs.empty()) {
      m_line.centred = m_centred;
    }
    m_lines.push_back(std::move(m_line));
    m_line = TipLine{};
  }

  void AddRule(std::string colour) {
    // Text before the rule is closed as its own line, so "a<hr>b" gives three lines; with no runs
    // waiting, breaking would add an empty line above the rule.
    if (!m_line.runs.empty()) {
      BreakLine();
    }
    TipLine rule;
    rule.rule = true;
    rule.ruleColour = std::move(colour);
    m_lines.push_back(std::move(rule));
    m_afterRule = true;
  }

  std::vector<TipLine> m_lines;
  TipLine m_line;
  bool m_centred = false;
  bool m_heading = false;
  bool m_afterRule = false;
};

}  // namespace

std::vector<TipLine> ParseTipMarkup(std::string_view markup) {
  return Reader().Read(markup);
}

// Parses the mark-up again and joins each line's runs into one text. Lines left blank are skipped,
// so "a\n\nb" comes out as two lines, with no line feed at the end.
std::string TipPlainText(std::string_view markup,
                         const std::function<std::string(int pictureId)>& describePicture) {
  std::string plain;
  for (const TipLine& line : ParseTipMarkup(markup)) {
    std::string text;
    for (const TipRun& run : line.runs) {
      // An empty std::function throws when called, so without a describer pictures add nothing.
      text += run.kind == TipRun::Kind::Picture
                  ? (describePicture ? describePicture(run.pictureId) : std::string())
                  : run.text;
    }
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
      continue;  // a rule, or a line with nothing to say
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    plain += (plain.empty() ? "" : "\n") + text;
  }
  return plain;
}
