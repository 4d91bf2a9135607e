// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The kept state's file and its store: what is written reads back, what cannot be read is as none
// and is moved aside, and neither a crash while writing nor a second copy breaks the file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "store/state_store.h"

namespace {

using Entry = RecentValues::Entry;

// Other tests search the written file for these very values, such as "lastB": "80", "width": 456
// and "typed". Changing one here means changing the matching text in
// RefusesWhatItCannotReadForSure, whose helper fails when its text is not found.
KeptState Sample() {
  KeptState state;
  state.recentA = {{0xFFFFFFFFFFFFFFFFu, "NOT"}, {0x1234, "typed"}, {0, "at start"}};
  state.recentB = {{0x80, "shift left 3"}};
  state.lastA = 0xFFFFFFFFFFFFFFFFu;
  state.lastB = 0x80;
  state.operation = 3;
  state.shiftValue = 63;
  state.startWithLast = true;
  state.inspectorOpen = true;
  state.inspectorShows = 2;
  state.inspectorPlace = QRect(-20, 30, 456, 560);
  state.layoutA = "x86 RFLAGS";
  return state;
}

// Opening with WriteOnly empties a file that is already there. The result is true only when the
// open succeeded and write() took as many bytes as were given.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What cannot be opened reads as no bytes, just like an empty file. So the tests can compare the
// contents before and after even where the path is a folder, a dead link or missing.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives bare file names, without the folder. The star stands for whatever the store puts between
// the two fixed parts, and folders of such a name are not counted.
QStringList Aside(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("state.json.*.unread")}, QDir::Files);
}

// Checked once with every part of the sample filled in, and once with no Inspector place and an
// empty list, as these have to survive the way through the file too.
TEST(StateFile, WhatIsWrittenReadsBack) {
  KeptState state = Sample();
  EXPECT_EQ(ReadStateFile(WriteStateFile(state)).state, state);
  state.inspectorPlace.reset();
  state.recentA.clear();
  EXPECT_EQ(ReadStateFile(WriteStateFile(state)).state, state);
  // A file of a run before layouts were kept has none, and is read.
  QByteArray older = WriteStateFile(state);
  // Cuts from the key to the closing brace of its object and one character more, the comma, so
  // that the rest is still JSON. This needs another member to follow "layouts" in the file.
  const qsizetype at = older.indexOf("\"layouts\"");
  ASSERT_GE(at, 0);
  older.remove(at, older.indexOf('}', at) - at + 2);
  state.layoutA.clear();
  EXPECT_EQ(ReadStateFile(older).state, state) << older.toStdString();
}

// What made a value may be longer than a kept cause, or hold other characters: it is written
// cut and marked, and the file reads back, every value kept.
TEST(StateFile, ALongOrForeignCauseIsKeptCut) {
  // The first cause has 46 characters. It keeps its first 37 and gets three dots, which makes 40,
  // the longest that is read: RefusesWhatItCannotReadForSure has one of 41 turned down.
  KeptState state = Sample();
  state.recentA[1].cause = "expression (A << 4) | 0x0F | bit(40) | mask(3)";
  // The bytes C3 A9 are one character in UTF-8, so they give one mark and not two. The last two
  // marks in the expected text stand for the second such character and the newline.
  state.recentB[0].cause = "field CR.\xC3\xA9t\xC3\xA9\n";
  const StateFileReading reading = ReadStateFile(WriteStateFile(state));
  ASSERT_TRUE(reading.state.has_value());
  EXPECT_EQ(reading.state->recentA[1].value, 0x1234u);
  EXPECT_EQ(reading.state->recentA[1].cause, "expression (A << 4) | 0x0F | bit(40) ...");
  EXPECT_EQ(reading.state->recentB[0].cause, "field CR.?t??");  // one mark a character
}

// Each case spoils a good file, or gives bytes that never were one, and names the fault expected.
TEST(StateFile, RefusesWhatItCannotReadForSure) {
  const QByteArray good = WriteStateFile(Sample());
  // The check that the text is there matters: if the writer's spacing or a sample value changed,
  // the replacement would do nothing and the case would test an intact file. Every occurrence is
  // replaced, so the 64-bit value changes both in the list and in "lastA".
  const auto with = [&](const char* from, const char* to) {
    QByteArray bytes = good;
    EXPECT_TRUE(bytes.contains(from)) << from;
    return bytes.replace(from, to);
  };
  const QByteArray many = [&] {
    QByteArray list = "[";
    for (int k = 0; k < 17; ++k) {
      list += (k ? "," : "") + QByteArray(R"({"cause":"typed","value":")") +
              QByteArray::number(k, 16) + "\"}";
    }
    // The new list goes in front of the old one, whose entries end up under a key "x". That way
    // the old closing bracket still has its partner and the text stays well-formed JSON.
    return with(R"("recentB": [)", (R"("recentB": )" + list + "],\"x\":[").constData());
  }();
  struct Case {
    const char* what;
    QByteArray bytes;
    StateFileFault fault;
  };
  // A missing or different format is foreign whatever the version, and a higher whole version is
  // newer; the other cases are damage. The file that is too long is good content followed by
  // spaces, which JSON allows, so its length alone is what gets it refused.
  const Case cases[] = {
      {"empty", "", StateFileFault::kDamaged},
      {"not JSON", "\x89PNG\r\n", StateFileFault::kDamaged},
      {"cut short", good.left(good.size() / 2), StateFileFault::kDamaged},
      {"an array", "[1, 2]", StateFileFault::kDamaged},
      {"another program's", R"({"format": "other", "version": 1})", StateFileFault::kForeign},
      {"no format", R"({"version": 1})", StateFileFault::kForeign},
      {"a newer version", with(R"("version": 1)", R"("version": 2)"), StateFileFault::kNewer},
      {"a version that is no number", with(R"("version": 1)", R"("version": "1")"),
       StateFileFault::kDamaged},
      {"a version with a fraction", with(R"("version": 1)", R"("version": 0.5)"),
       StateFileFault::kDamaged},
      {"too long", good + QByteArray(kMaxStateFileBytes, ' '), StateFileFault::kDamaged},
      {"more values than are kept", many, StateFileFault::kDamaged},
      {"a value over 64 bits", with(R"("FFFFFFFFFFFFFFFF")", R"("1FFFFFFFFFFFFFFFF")"),
       StateFileFault::kDamaged},
      {"a value in lower case", with(R"("lastB": "80")", R"("lastB": "8a")"),
       StateFileFault::kDamaged},
      {"a value as a number", with(R"("lastB": "80")", R"("lastB": 128)"),
       StateFileFault::kDamaged},
      {"a cause with a control character", with(R"("typed")", R"("ty\u0007ped")"),
       StateFileFault::kDamaged},
      {"a cause too long", with(R"("typed")", ('"' + QByteArray(41, 'x') + '"').constData()),
       StateFileFault::kDamaged},
      {"an operation beyond XOR", with(R"("operation": 3)", R"("operation": 4)"),
       StateFileFault::kDamaged},
      {"a negative shift value", with(R"("shiftValue": 63)", R"("shiftValue": -1)"),
       StateFileFault::kDamaged},
      {"a Show choice beyond C", with(R"("shows": 2)", R"("shows": 4)"), StateFileFault::kDamaged},
      {"a place of no size", with(R"("width": 456)", R"("width": 0)"), StateFileFault::kDamaged},
      {"a place far off", with(R"("x": -20)", R"("x": -1e300)"), StateFileFault::kDamaged},
      {"a layout that is no name", with(R"("A": "x86 RFLAGS")", R"("A": 1)"),
       StateFileFault::kDamaged},
      {"a layout name of a control character", with(R"("A": "x86 RFLAGS")", R"("A": "x\u0001")"),
       StateFileFault::kDamaged},
      {"a switch that is no boolean", with(R"("startWithLast": true)", R"("startWithLast": 1)"),
       StateFileFault::kDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const StateFileReading reading = ReadStateFile(c.bytes);
    EXPECT_FALSE(reading.state.has_value());
    EXPECT_EQ(reading.fault, c.fault);
  }
}

// The list given first goes in front and wins a tie: value 1 is in both, so it stays in second
// place with the cause "NOT", and the other list adds only 4 and 2.
TEST(StateFile, MergesNewestFirstEachValueOnce) {
  const std::vector<Entry> mine = {{3, "typed"}, {1, "NOT"}};
  const std::vector<Entry> theirs = {{4, "typed"}, {1, "typed"}, {2, "pasted"}};
  const std::vector<Entry> merged = {{3, "typed"}, {1, "NOT"}, {4, "typed"}, {2, "pasted"}};
  EXPECT_EQ(MergeRecent(mine, theirs), merged);
  std::vector<Entry> full;
  // Values from 100 up, so that none equals the 4, 1 and 2 of the other list. What keeps those out
  // is the lack of room, not a match.
  for (std::uint64_t v = 100; v < 100 + RecentValues::kKept; ++v) {
    full.push_back({v, "typed"});
  }
  EXPECT_EQ(MergeRecent(full, theirs), full) << "as many as are kept, this copy's first";
}

TEST(StateStore, KeepsWhatItWasGivenAndMergesWhatAnotherCopyWrote) {
  QTemporaryDir folder;
  // None of these three folders exists yet. Load has to take that as a first run, and Save has to
  // make them.
  StateStore mine(folder.path() + QStringLiteral("/made/when/written"));
  EXPECT_FALSE(mine.Load().has_value()) << "a first run";
  ASSERT_TRUE(mine.Save(Sample()));
  EXPECT_EQ(mine.Load(), Sample());
  // The owner's, the group's and the others' bits; the user's are the owner's here.
  constexpr int kOwnerGroupOther = 0x7077;
  // Compared for equality, so a single bit for the group or the others, or one for executing,
  // fails the test.
  EXPECT_EQ(QFile::permissions(mine.FilePath()) & kOwnerGroupOther,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner)
      << "what the user typed is theirs alone to read";

  // Dropping the last part of the path, the file's name, gives the folder, so both stores work on
  // the same file.
  StateStore other(mine.FilePath().section(QLatin1Char('/'), 0, -2));
  KeptState theirs = Sample();
  theirs.recentA = {{7, "typed"}, {0x1234, "LED 3"}};
  theirs.lastA = 7;
  ASSERT_TRUE(other.Save(theirs));
  const std::optional<KeptState> merged = mine.Load();
  ASSERT_TRUE(merged.has_value());
  // The saving copy's 7 and 0x1234 come first, the latter with its new cause "LED 3". Then follow
  // the values only the file had, in their old order.
  const std::vector<Entry> both = {
      {7, "typed"}, {0x1234, "LED 3"}, {0xFFFFFFFFFFFFFFFFu, "NOT"}, {0, "at start"}};
  EXPECT_EQ(merged->recentA, both);
  EXPECT_EQ(merged->lastA, 7u) << "the registers are the last writer's";

  // With the merging that Save does by default, the empty lists would be filled again from the
  // file. kReplace writes them as they are.
  ASSERT_TRUE(mine.Save(KeptState{}, StateStore::Lists::kReplace));
  EXPECT_EQ(mine.Load(), KeptState{}) << "forgotten values do not come back from the file";
  // Looks at the raw bytes as well, since Load would not show a value left in a part of the file
  // it passes over.
  EXPECT_FALSE(ReadFile(mine.FilePath()).contains("1234"));
}

TEST(StateStore, AFileItCannotReadIsAsNoneAndADamagedOneIsMovedAside) {
  const QByteArray newer = WriteStateFile(Sample()).replace(R"("version": 1)", R"("version": 9)");
  struct Case {
    const char* what;
    std::function<void(const QString& path)> make;
    bool movedAside;
  };
  // Each function puts its obstacle at the path the store will read. The folder and the dead link
  // stay where they are; the others, the newer version's file included, are moved aside and so not
  // lost to the next write.
  const Case cases[] = {
      {"empty", [](const QString& path) { WriteFile(path, ""); }, true},
      {"damaged", [](const QString& path) { WriteFile(path, "{\"format\": \"bitm"); }, true},
      {"another program's", [](const QString& path) { WriteFile(path, "{\"a\": 1}"); }, true},
      {"a newer version's", [&](const QString& path) { WriteFile(path, newer); }, true},
      {"a folder in its place", [](const QString& path) { QDir().mkdir(path); }, false},
      {"a link to nowhere",
       [](const QString& path) { QFile::link(path + QStringLiteral(".gone"), path); }, false},
      {"huge",
       [](const QString& path) { WriteFile(path, QByteArray(4 * kMaxStateFileBytes, '[')); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir folder;
    StateStore store(folder.path());
    c.make(store.FilePath());
    const QByteArray before = ReadFile(store.FilePath());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Load().has_value());
    const std::string said = testing::internal::GetCapturedStderr();
    // One newline means one message, so the user is told once and not for every step that failed.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("starting without the last run's values"), std::string::npos) << said;
    const QStringList aside = Aside(folder.path());
    if (c.movedAside) {
      // Must stop the test here when it fails, as front() on an empty list is not allowed.
      ASSERT_EQ(aside.size(), 1);
      EXPECT_EQ(ReadFile(folder.filePath(aside.front())), before) << "moved, not changed";
      EXPECT_NE(said.find(aside.front().toStdString()), std::string::npos) << said;
      // The next write makes a good file again.
      ASSERT_TRUE(store.Save(Sample()));
      EXPECT_EQ(store.Load(), Sample());
    } else {
      EXPECT_TRUE(aside.isEmpty());
    }
  }
}

TEST(StateStore, AFileWithoutReadPermissionIsAsNone) {
  // Root passes over the permission bits, so the load below would succeed.
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root reads every file";
  }
  QTemporaryDir folder;
  StateStore store(folder.path());
  ASSERT_TRUE(store.Save(Sample()));
  QFile::setPermissions(store.FilePath(), QFileDevice::WriteOwner);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.Load().has_value());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read"), std::string::npos);
}

TEST(StateStore, AFailedWriteIsSaidOnceAndLeavesTheOldFile) {
  struct Case {
    const char* what;
    std::function<void(const QString& folder)> make;
  };
  const Case cases[] = {
      {"a file where its folder would be",
       [](const QString& folder) { WriteFile(folder + QStringLiteral("/inner"), "mine"); }},
      {"a folder where the file would be",
       [](const QString& folder) { QDir().mkpath(folder + QStringLiteral("/inner/state.json")); }},
      {"a lock that cannot be taken",
       [](const QString& folder) {
         QDir().mkpath(folder + QStringLiteral("/inner"));
         // Only this case has a readable file beforehand, so here the comparison at the end shows
         // that the old contents survived. In the other two both readings are empty.
         WriteFile(folder + QStringLiteral("/inner/state.json"), WriteStateFile(Sample()));
         // A folder at the lock's path cannot be opened for writing as a file, and with something
         // inside it a plain remove fails too, so it cannot be cleared away like a stale lock.
         QDir().mkpath(folder + QStringLiteral("/inner/state.json.lock/x"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir folder;
    c.make(folder.path());
    StateStore store(folder.path() + QStringLiteral("/inner"));
    const QByteArray before = ReadFile(store.FilePath());
    testing::internal::CaptureStderr();
    // Saved twice on the same store: both calls have to report the failure, but only the first may
    // write a message.
    EXPECT_FALSE(store.Save(KeptState{}));
    EXPECT_FALSE(store.Save(KeptState{}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(ReadFile(store.FilePath()), before);
  }
}

// A copy killed at any moment of its write leaves the old file or the new one, never a broken
// one, nor a lock that keeps the next copy from writing.
TEST(StateStore, AKillWhileWritingLeavesTheOldFileOrTheNew) {
  QTemporaryDir folder;
  StateStore store(folder.path());
  ASSERT_TRUE(store.Save(Sample()));
  std::mt19937 random(std::random_device{}());
  const auto start = std::chrono::steady_clock::now();
  int rounds = 0;
  // Ends after 200 rounds or four seconds, whichever comes first, so a slow machine does not hold
  // up the run.
  while (rounds < 200 && std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) {
    ++rounds;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child writes without end until it is killed. It never leaves this block, so it does not
    // run the destructor of its copy of the folder object, which would delete the folder under the
    // parent.
    if (child == 0) {
      StateStore writer(folder.path());
      KeptState state = Sample();
      for (std::uint64_t k = 1;; ++k) {
        state.lastA = k;
        // The length of the list follows from lastA, which lets the parent tell a whole state from
        // a mixed one. Adding n << 32 keeps the values apart: for k = 3 they are 3, 0x100000003
        // and 0x200000003.
        state.recentB.assign(k % RecentValues::kKept, Entry{k, "typed"});
        for (std::size_t n = 0; n < state.recentB.size(); ++n) {
          state.recentB[n].value += n << 32;
        }
        // Merging would add the entries of earlier writes, and the length would no longer match
        // lastA.
        writer.Save(state, StateStore::Lists::kReplace);
      }
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 8000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that nothing writes while the file is read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const StateFileReading reading = ReadStateFile(ReadFile(store.FilePath()));
    ASSERT_TRUE(reading.state.has_value()) << "round " << rounds;
    // The state it holds is one that was written whole.
    if (reading.state->lastA != 0xFFFFFFFFFFFFFFFFu) {
      // The sample's lastA, all ones, marks a file no child has replaced yet; its list does not
      // follow the rule and is left out.
      EXPECT_EQ(reading.state->recentB.size(), reading.state->lastA % RecentValues::kKept);
    }
  }
  // With too few kills the test would pass without having shown much.
  EXPECT_GE(rounds, 20);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(store.Load().has_value());
  EXPECT_TRUE(store.Save(Sample())) << "no lock is left behind";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(Aside(folder.path()).isEmpty());
  RecordProperty("rounds", rounds);
}

// Two copies at once, each adding its own values and writing after each: neither loses one.
TEST(StateStore, TwoCopiesWritingTogetherLoseNoValue) {
  QTemporaryDir folder;
  // Half each, so that the values of both copies fit in one list and none is dropped for lack of
  // room.
  constexpr std::uint64_t kEach = RecentValues::kKept / 2;
  pid_t children[2] = {};
  for (std::uint64_t copy = 0; copy < 2; ++copy) {
    children[copy] = ::fork();
    ASSERT_GE(children[copy], 0);
    if (children[copy] == 0) {
      StateStore store(folder.path());
      KeptState state;
      for (std::uint64_t k = 0; k < kEach; ++k) {
        // The copy's number goes in the upper half, so the two never write the same value: copy 1
        // with k = 2 gives 0x100000002. The state holds this copy's own values only; the other's
        // reach the file's list through the merge in Save.
        state.recentA.insert(state.recentA.begin(), Entry{copy << 32 | k, "typed"});
        state.lastA = copy << 32 | k;
        ::usleep(1000);
        // A failed save becomes exit code 1, which the parent checks. Both ways out use _exit,
        // which skips the destructors, so the child does not delete the shared folder.
        if (!store.Save(state)) {
          ::_exit(1);
        }
      }
      ::_exit(0);
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::optional<KeptState> kept = StateStore(folder.path()).Load();
  ASSERT_TRUE(kept.has_value());
  // The exact count also rules out a value kept twice. The search below goes by value alone, as
  // the order depends on how the two copies took turns.
  ASSERT_EQ(kept->recentA.size(), 2 * kEach);
  for (std::uint64_t copy = 0; copy < 2; ++copy) {
    for (std::uint64_t k = 0; k < kEach; ++k) {
      const std::uint64_t value = copy << 32 | k;
      EXPECT_TRUE(std::any_of(kept->recentA.begin(), kept->recentA.end(),
                              [&](const Entry& e) { return e.value == value; }))
          << std::hex << value;
    }
  }
}

}  // namespace
