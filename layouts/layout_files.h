// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The user's own layouts: TOML files in a folder of the desktop's configuration, each read whole.
// A file with an error gives its error and its line, and the other files' layouts still load.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "engine/layout.h"

struct LayoutFileError {
  std::string path;
  int line = 0;  // 1-based; 0 where the error has no line (a file that cannot be read)
  std::string message;
};

struct LayoutFiles {
  std::vector<Layout> layouts;
  std::vector<LayoutFileError> errors;
};

// The largest layout file read.
constexpr qint64 kMaxLayoutFileBytes = 1024 * 1024;

// The layouts of one file's text, or none and its first error: a file is read whole or not at
// all. A layout may not take a built-in's name or one of its own file's; path names the file in
// errors and in each layout's source.
LayoutFiles ReadLayoutText(const std::string& text, const std::string& path);
// Every *.toml file of the folder, in the order of their names; a missing folder has none. A file
// that has a layout of an earlier file's name is an error, as is one that cannot be read or is
// larger than kMaxLayoutFileBytes (line 0).
LayoutFiles ReadLayoutFolder(const QString& folder);
// "bitmill64/layouts" in the desktop's configuration folder ($XDG_CONFIG_HOME).
QString UserLayoutFolder();
