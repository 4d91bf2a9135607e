// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The main of every test program that needs widgets: a QApplication on the offscreen platform
// (unless the caller chose another), then GoogleTest, in a process of its own that must say its
// run is over.
#include <QApplication>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/kit_style.h"
#include "tests/support/gui_helpers.h"

namespace {

int RunTests(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setStyle(new KitStyle);
  ::testing::InitGoogleTest(&argc, argv);
  const UnexpectedMessageBoxes failFast;
  return RUN_ALL_TESTS();
}

// The process GoogleTest starts for a death test ends as its test says, and is judged by it.
bool RunsADeathTest(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with("--gtest_internal_run_death_test")) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The program under test may end the process itself (its fallback after an end signal calls
// _exit(0)), and a test program that ended so, with 0 and no result, would count as passed. So
// the tests run in a child process, which says so once its run is over: a child that ends
// without saying so fails the test program, whatever its exit code.
int main(int argc, char* argv[]) {
  if (RunsADeathTest(argc, argv)) {
    return RunTests(argc, argv);
  }
  int over[2];
  // Close-on-exec: no program a test starts holds it, or looks for descriptors and finds it.
  if (::pipe2(over, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("pipe2");
    return 1;
  }
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("fork");
    return 1;
  }
  if (child == 0) {
    ::close(over[0]);
    // Ended from outside (ctest's timeout, say), the parent takes the tests with it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) {
      ::_exit(1);
    }
    const int code = RunTests(argc, argv);
    const char byte = 1;
    if (::write(over[1], &byte, 1) != 1) {
      std::perror("write");
    }
    return code;
  }
  ::close(over[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      std::perror("waitpid");
      return 1;
    }
  }
  if (WIFSIGNALED(status)) {
    std::signal(WTERMSIG(status), SIG_DFL);
    std::raise(WTERMSIG(status));
    return 128 + WTERMSIG(status);
  }
  char byte = 0;
  if (::read(over[0], &byte, 1) != 1) {
    std::fprintf(stderr,
                 "The tests' process ended with exit code %d before its tests were over: a test "
                 "ended the process, and its result is unknown.\n",
                 WEXITSTATUS(status));
    return 1;
  }
  return WEXITSTATUS(status);
}
