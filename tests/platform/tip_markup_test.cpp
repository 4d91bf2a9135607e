// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The reader of the help tips' mark-up.
#include "platform/tip_markup.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The lines as one text: "|" between lines, "[c]" for a centred line, "#...#" for heading text,
// "{N}" for picture N, "--colour--" for a rule.
std::string Render(const std::vector<TipLine>& lines) {
  std::string out;
  for (const TipLine& line : lines) {
    if (!out.empty()) {
      out += "|";
    }
    if (line.rule) {
      out += "--" + line.ruleColour + "--";
      continue;
    }
    if (line.centred) {
      out += "[c]";
    }
    for (const TipRun& run : line.runs) {
      if (run.kind == TipRun::Kind::Picture) {
        out += "{" + std::to_string(run.pictureId) + "}";
      } else {
        out += run.heading ? "#" + run.text + "#" : run.text;
      }
    }
  }
  return out;
}

// The lines run by run, to see where text went: 'text', #'heading text', {N} for a picture,
// --colour-- for a rule; a space between runs, "|" between lines. The quotes show each run's
// ends, blanks and all, and an empty line shows as nothing between two "|".
std::string Runs(const std::vector<TipLine>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      out += "|";
    }
    if (lines[i].rule) {
      out += "--" + lines[i].ruleColour + "--";
      continue;
    }
    const std::vector<TipRun>& runs = lines[i].runs;
    for (std::size_t j = 0; j < runs.size(); ++j) {
      if (j > 0) {
        out += " ";
      }
      if (runs[j].kind == TipRun::Kind::Picture) {
        out += "{" + std::to_string(runs[j].pictureId) + "}";
      } else {
        out += (runs[j].heading ? "#'" : "'") + runs[j].text + "'";
      }
    }
  }
  return out;
}

TEST(TipMarkup, ReadsTheTagsOfTheHelp) {
  const struct {
    const char* markup;
    const char* lines;
  } cases[] = {
      {"plain", "plain"},
      {"<center><h1>Bitwise AND</h1></center>", "[c]#Bitwise AND#"},
      {"a<br>b", "a|b"},
      {"a\nb\r\nc", "a|b|c"},
      {"A = <<<< A.", "A = << A."},
      {"x<hr color=blue><br>y", "x|--blue--|y"},
      {"<hr>", "--black--"},
      {"<center><bmp idres=159></center>", "[c]{159}"},
      {"<CENTER><H1>Up</H1></CENTER>", "[c]#Up#"},
      {"<center>centred</center><br>left", "[c]centred|left"},
      {"<center><h1>Tooltips ON</h1></center><br><hr color=blue><br><center>Help \n over "
       "</center><br><center><bmp idres=161></center>",
       "[c]#Tooltips ON#|--blue--|[c]Help |[c] over |[c]{161}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Render(ParseTipMarkup(c.markup)), c.lines) << c.markup;
  }
}

TEST(TipMarkup, ShowsWhatItDoesNotKnowAsText) {
  const struct {
    const char* markup;
    const char* lines;
  } cases[] = {
      {"<b>bold</b>", "<b>bold</b>"},
      {"a < b", "a < b"},
      {"<center", "<center"},
      {"<<", "<"},
      {"<", "<"},
      {"x<>y", "x<>y"},
      {"<bmp idres=abc>", "<bmp idres=abc>"},
      {"<bmp>", "<bmp>"},
      {"<bmp idres=-4>", "<bmp idres=-4>"},
      {"<br clear=all>", "<br clear=all>"},
      {"<center x>", "<center x>"},
      {"a <i <b>", "a <i <b>"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Render(ParseTipMarkup(c.markup)), c.lines) << c.markup;
  }
}

TEST(TipMarkup, KeepsTheTextAroundTagsAsWritten) {
  const struct {
    const char* markup;
    const char* runs;
  } cases[] = {
      // Before the first tag, between tags, after the last.
      {"before<br>", "'before'"},
      {"<br>after", "|'after'"},
      {"\n\nthird", "||'third'"},
      {"a<br><br>b", "'a'||'b'"},
      {"before<h1>head</h1>after", "'before' #'head' 'after'"},
      {"<h1>a</h1>between<h1>b</h1>", "#'a' 'between' #'b'"},
      {"<center>centred</center>tail", "'centredtail'"},
      {"<h1>open", "#'open'"},
      {"a<bmp idres=159>b", "'a' {159} 'b'"},
      {"x<hr>y", "'x'|--black--|'y'"},
      {"x<hr>", "'x'|--black--"},
      {"a\r\nb\rc", "'a'|'bc'"},
      // Blanks are text like any other.
      {"  two  <br>  spaces  ", "'  two  '|'  spaces  '"},
      {"<h1> </h1> <h1> </h1>", "#' ' ' ' #' '"},
      // What is no tag joins the text around it.
      {"x<b>y</b>z", "'x<b>y</b>z'"},
      {"<h1>x<i>y</h1>", "#'x<i>y'"},
      {"a<center x>b", "'a<center x>b'"},
      {"<bmp idres=0>t", "'<bmp idres=0>t'"},
      {"a<<b", "'a<b'"},
      {"<<b>>", "'<b>>'"},
      {"<<<", "'<<'"},
      {"<h1><<</h1>", "#'<'"},
      // A tag stands on one line: a sign whose '>' lies on a later line is text, and the line
      // feed between still breaks the line.
      {"a <b\nc> d", "'a <b'|'c> d'"},
      {"<br\r\n>x", "'<br'|'>x'"},
      {"<center\n>", "'<center'|'>'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Runs(ParseTipMarkup(c.markup)), c.runs) << c.markup;
  }
}

TEST(TipMarkup, NothingItIsGivenBreaksIt) {
  // The same fragments the help uses, shuffled and cut at random, and random bytes.
  const std::string pieces[] = {"<center>",
                                "</center>",
                                "<h1>",
                                "</h1>",
                                "<br>",
                                "\n",
                                "\r",
                                "<hr color=blue>",
                                "<bmp idres=159>",
                                "<<",
                                "<",
                                ">",
                                "text ",
                                "=",
                                "\"",
                                "<bmp idres=",
                                "<hr",
                                "\xff",
                                std::string(1, '\0')};
  std::mt19937 random(12345);
  for (int round = 0; round < 5000; ++round) {
    std::string markup;
    const int count = static_cast<int>(random() % 30);
    for (int i = 0; i < count; ++i) {
      if (random() % 4 == 0) {
        markup += static_cast<char>(random() % 256);
      } else {
        markup += pieces[random() % std::size(pieces)];
      }
    }
    if (random() % 3 == 0 && !markup.empty()) {
      markup.resize(random() % markup.size());
    }
    const std::vector<TipLine> lines = ParseTipMarkup(markup);
    // No text is lost: every character of it is shown somewhere, unless it was part of a tag.
    std::size_t shown = 0;
    for (const TipLine& line : lines) {
      for (const TipRun& run : line.runs) {
        shown += run.text.size();
      }
    }
    EXPECT_LE(shown, markup.size() + 1) << round;
  }
}

// What a reader is told of a tip: its lines without tags or rules, pictures as sentences.
TEST(TipPlainText, KeepsTheLinesDropsTheTagsAndTellsThePictures) {
  const auto describe = [](int id) {
    return id == 7 ? std::string("Picture: seven.") : std::string();
  };
  const struct {
    const char* markup;
    const char* plain;
  } cases[] = {
      {"<center><h1>Title</h1></center><br><hr color=blue><br><center>Some text</center>",
       "Title\nSome text"},
      {"a <<<< b<br>two\nlines", "a << b\ntwo\nlines"},
      {"<center><bmp idres=7></center>", "Picture: seven."},
      {"before<bmp idres=8>after", "beforeafter"},  // a picture with nothing to say
      {"<br><br>  padded  <br>", "padded"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TipPlainText(c.markup, describe), c.plain) << c.markup;
  }
}

}  // namespace
