// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "store/state_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtGlobal>

#include <cstdio>

namespace {

constexpr auto kFileName = "state.json";
// A copy that holds the lock writes a few kilobytes in milliseconds. A lock of a copy that is
// gone is stale at once; one whose copy was killed before it could say who it is, once it is
// this old. The wait stays well inside the two seconds an end signal leaves the program.
constexpr int kLockStaleMs = 500;
constexpr int kLockWaitMs = 1000;

void Say(const QString& line) {
  std::fprintf(stderr, "bitmill64: %s\n", line.toLocal8Bit().constData());
}

// Reads a file of at most kMaxStateFileBytes, one more to tell a longer one.
std::optional<QByteArray> ReadBounded(const QString& path, QString& why) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    why = file.errorString();
    return std::nullopt;
  }
  return file.read(kMaxStateFileBytes + 1);
}

}  // namespace

StateStore::StateStore(QString folder) : m_folder(std::move(folder)) {}

QString StateStore::DefaultFolder() {
  const QString forTests = qEnvironmentVariable("BITMILL_STATE_DIR");
  if (!forTests.isEmpty()) {
    return forTests;
  }
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
  const auto place = QStandardPaths::GenericStateLocation;
#else
  const auto place = QStandardPaths::GenericDataLocation;
#endif
  const QString base = QStandardPaths::writableLocation(place);
  return base.isEmpty() ? QString() : base + QStringLiteral("/bitmill64");
}

QString StateStore::FilePath() const {
  return m_folder + QLatin1Char('/') + QLatin1String(kFileName);
}

std::optional<KeptState> StateStore::Load() {
  if (m_folder.isEmpty()) {
    return std::nullopt;
  }
  const QString path = FilePath();
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) {
    return std::nullopt;
  }
  if (!info.isFile()) {
    Say(QStringLiteral("%1 is not a file; starting without the last run's values").arg(path));
    return std::nullopt;
  }
  QString why;
  const std::optional<QByteArray> bytes = ReadBounded(path, why);
  if (!bytes) {
    Say(QStringLiteral("cannot read %1 (%2); starting without the last run's values")
            .arg(path, why));
    return std::nullopt;
  }
  const StateFileReading reading = ReadStateFile(*bytes);
  if (reading.state) {
    return reading.state;
  }
  // Moved aside, not over-written: a newer program's file, or one a user wants to look into,
  // stays where it can be found.
  const char* what = reading.fault == StateFileFault::kNewer     ? "of a newer version"
                     : reading.fault == StateFileFault::kForeign ? "not of this program"
                                                                 : "damaged";
  const QString aside = path + QStringLiteral(".") +
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")) +
                        QStringLiteral(".unread");
  if (QFile::rename(path, aside)) {
    Say(QStringLiteral("%1 is %2; moved to %3, starting without the last run's values")
            .arg(path, QLatin1String(what), aside));
  } else {
    Say(QStringLiteral("%1 is %2; starting without the last run's values")
            .arg(path, QLatin1String(what)));
  }
  return std::nullopt;
}

bool StateStore::Save(const KeptState& state, Lists lists) {
  if (m_folder.isEmpty()) {
    return false;
  }
  const QString path = FilePath();
  if (!QDir().mkpath(m_folder)) {
    SayOnce(m_saidWriteFault,
            QStringLiteral("cannot make the folder %1; nothing is kept").arg(m_folder));
    return false;
  }
  QLockFile lock(path + QStringLiteral(".lock"));
  lock.setStaleLockTime(kLockStaleMs);
  if (!lock.tryLock(kLockWaitMs / 2)) {
    // QLockFile takes a second lock of its own, with a name of its own, to remove a stale one;
    // that lock, left empty by a copy killed as it made it, it thinks valid for half a minute.
    const QString removing = lock.fileName() + QStringLiteral(".rmlock");
    const QFileInfo left(removing);
    if (left.isFile() && left.size() == 0 &&
        left.lastModified().msecsTo(QDateTime::currentDateTime()) > kLockStaleMs) {
      QFile::remove(removing);
    }
  }
  if (!lock.isLocked() && !lock.tryLock(kLockWaitMs / 2)) {
    SayOnce(m_saidWriteFault,
            QStringLiteral("cannot lock %1.lock; the values are not kept for now").arg(path));
    return false;
  }
  KeptState kept = state;
  if (lists == Lists::kMerge) {
    QString why;
    if (const auto bytes = ReadBounded(path, why)) {
      if (const auto theirs = ReadStateFile(*bytes).state) {
        kept.recentA = MergeRecent(state.recentA, theirs->recentA);
        kept.recentB = MergeRecent(state.recentB, theirs->recentB);
      }
    }
  }
  QSaveFile file(path);
  const QByteArray bytes = WriteStateFile(kept);
  // What the user typed is theirs alone to read.
  if (!file.open(QIODevice::WriteOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(bytes) != bytes.size() || !file.commit()) {
    SayOnce(m_saidWriteFault, QStringLiteral("cannot write %1 (%2); the values are not kept")
                                  .arg(path, file.errorString()));
    return false;
  }
  return true;
}

void StateStore::SayOnce(bool& said, const QString& line) {
  if (!said) {
    said = true;
    Say(line);
  }
}
