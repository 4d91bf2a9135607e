// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The one place that keeps anything across runs: one file in a folder of its own, read once at
// start and written whole (a new file renamed over the old), one copy of the program at a time,
// each merging its recent values with what another copy wrote. A file it cannot read is as none;
// a damaged one is moved aside. Nothing it meets stops the program: each fault is said once on
// standard error.
#pragma once

#include <QString>

#include "store/state_file.h"

class StateStore {
 public:
  // Keeps the file in that folder, made when first written.
  explicit StateStore(QString folder);

  // Where the program keeps it: BITMILL_STATE_DIR where that is set (for tests), else a folder
  // "bitmill64" in the desktop's place for such files.
  static QString DefaultFolder();

  // What the last run kept, or nothing for a first run or a file it cannot read.
  std::optional<KeptState> Load();

  enum class Lists { kMerge, kReplace };
  // Writes state; the recent values are merged with the file's unless they are to replace them
  // (the user forgot them). False where it could not, and the old file is left as it was.
  bool Save(const KeptState& state, Lists lists = Lists::kMerge);

  QString FilePath() const;

 private:
  void SayOnce(bool& said, const QString& line);

  QString m_folder;
  bool m_saidWriteFault = false;
};
