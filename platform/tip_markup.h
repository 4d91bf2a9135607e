// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The reader of the small mark-up that help tips are written in: lines of text runs, pictures
// and rules. It knows no fonts, pictures or windows (plain C++), and it never drops what it does
// not understand: anything that is not one of its tags is shown as the text it is.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TipRun {
  enum class Kind { Text, Picture };
  Kind kind = Kind::Text;
  std::string text;      // Text: what is shown; Picture: the tag as written, shown if it is missing
  bool heading = false;  // Text: in the <h1> style
  int pictureId = 0;     // Picture: the resource number
};

struct TipLine {
  bool centred = false;
  bool rule = false;       // a horizontal rule across the tip instead of runs
  std::string ruleColour;  // its colour by name, "black" when none was given
  std::vector<TipRun> runs;
};

// Tags: <center> </center> <h1> </h1> <br> <hr color=NAME> <bmp idres=N>, in any letter case.
// A line feed breaks the line too, carriage returns are dropped, and "<<" is a literal "<". A
// tag stands on one line: a "<" without its ">" before the next "<" or line end is itself.
std::vector<TipLine> ParseTipMarkup(std::string_view markup);

// What a tip says, for a reader that cannot see it: its text lines without the mark-up, each
// picture as the sentence describePicture gives for its number (left out when that is empty).
std::string TipPlainText(std::string_view markup,
                         const std::function<std::string(int pictureId)>& describePicture);
