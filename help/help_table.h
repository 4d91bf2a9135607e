// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The help table: which controls show which help tip. Each row is a mark-up template whose "%s"
// takes one help string of the string table; the window registers the rows with the tip kit.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct HelpRow {
  std::span<const int> controls;  // in the order they are registered
  int stringId;
  std::string_view markupTemplate;
};

// Row 1 (the two help switches) comes first and is registered whether help is on or off.
std::span<const HelpRow> HelpTable();

// The row's template with its "%s" replaced by the row's help string.
std::string HelpMarkup(const HelpRow& row);

// What a help picture shows, in one sentence, for those who cannot see it; empty for a number
// that is no help picture.
std::string_view HelpPictureDescription(int pictureId);
