// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// A link opened from the About dialog on an X desktop starts the desktop's handler of links
// (xdg-open, here a stand-in that lists its descriptors), which starts a browser: neither may
// inherit a descriptor of the calculator's, only the standard three and whatever the test's own
// starter passed down. A browser holding the end of the signal pair could end the calculator.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "app/end_on_signals.h"
#include "tests/ui/calc_fixture.h"

namespace {

std::set<int> OpenDescriptors() {
  std::set<int> open;
  if (DIR* folder = opendir("/proc/self/fd")) {
    while (const dirent* entry = readdir(folder)) {
      if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != dirfd(folder)) {
        open.insert(std::atoi(entry->d_name));
      }
    }
    closedir(folder);
  }
  return open;
}

// What the process held before any of its own code ran: what the test's starter passed down.
const std::set<int> g_passedDown = OpenDescriptors();

std::string WhatItIs(int fd) {
  char target[512] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<size_t>(length)) : "?";
}

class LinkOnX11 : public CalcWindowTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      GTEST_SKIP() << "needs an X server (tests/x11/under_xvfb.sh)";
    }
    ASSERT_TRUE(m_folder.isValid());
    // The stand-in is the only handler of links to be found; a browser named in the environment
    // would come first.
    ASSERT_TRUE(QFile::link(QStringLiteral(BITMILL_DESCRIPTOR_LISTER),
                            m_folder.filePath(QStringLiteral("xdg-open"))));
    m_path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_path);
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    qputenv("BITMILL_TEST_DESCRIPTORS", QFile::encodeName(Listing()));
    CalcWindowTest::SetUp();
  }
  void TearDown() override {
    CalcWindowTest::TearDown();
    qputenv("PATH", m_path);
    qunsetenv("BITMILL_TEST_DESCRIPTORS");
  }
  QString Listing() const { return m_folder.filePath(QStringLiteral("descriptors")); }

 private:
  QTemporaryDir m_folder;
  QByteArray m_path;
};

TEST_F(LinkOnX11, TheHandlerOfALinkInheritsNoneOfTheProgramsDescriptors) {
  const EndOnSignals endOnSignals;  // as the program runs: its signal pair is open
  Pump(20);
  std::set<int> ours;
  for (const int fd : OpenDescriptors()) {
    if (!g_passedDown.count(fd)) {
      ours.insert(fd);
    }
  }
  ASSERT_FALSE(ours.empty());  // the X connection at least

  ASSERT_TRUE(WhileAboutIsOpen(
      [](CAboutDlg& about) {
        Pump(20);
        QTest::mouseClick(about.ControlWidget(IDC_HOME_LINK), Qt::LeftButton, {}, QPoint(10, 10));
      },
      [this] { Click(IDC_INFO); }));
  QFile listing(Listing());
  QElapsedTimer waited;
  waited.start();
  while (!listing.exists() && waited.elapsed() < 10000) {
    Pump(20);
  }
  ASSERT_TRUE(listing.open(QIODevice::ReadOnly)) << "the handler of links was not started";
  std::set<int> inherited;
  for (const QByteArray& line : listing.readAll().split('\n')) {
    if (!line.isEmpty()) {
      inherited.insert(line.toInt());
    }
  }
  for (const int standard : {0, 1, 2}) {
    inherited.erase(standard);
  }
  for (const int fd : inherited) {
    EXPECT_TRUE(g_passedDown.count(fd) && !ours.count(fd))
        << "the handler of links inherited descriptor " << fd << ", " << WhatItIs(fd)
        << " in this process";
  }
}

}  // namespace
