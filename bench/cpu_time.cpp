// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "cpu_time.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// The kernel's run-time accounting counts in nanoseconds, where the process's own figures come
// in clock ticks of 10 ms, too coarse for an idle window; without it, those are used.
double CpuSeconds(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  if (DIR* tasks = opendir((proc + "/task").c_str())) {
    long long ns = 0;
    bool read = false;
    while (const dirent* task = readdir(tasks)) {
      if (task->d_name[0] == '.') {
        continue;
      }
      std::ifstream schedstat(proc + "/task/" + task->d_name + "/schedstat");
      long long onCpu = 0;
      if (schedstat >> onCpu) {
        ns += onCpu;
        read = true;
      }
    }
    closedir(tasks);
    if (read) {
      return static_cast<double>(ns) / 1e9;
    }
  }
  std::ifstream stat(proc + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), {});
  const auto nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) {
    return 0;  // the process has gone
  }
  std::istringstream fields(text.substr(nameEnd + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14)
      utime = std::stoll(field);
    if (i == 15)
      stime = std::stoll(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

pid_t XServerPid() {
  const char* given = std::getenv("BITMILL_XSERVER_PID");
  if (!given) {
    return 0;
  }
  const auto pid = static_cast<pid_t>(std::atol(given));
  if (pid <= 0 || kill(pid, 0) != 0) {
    std::fprintf(stderr,
                 "BITMILL_XSERVER_PID=%s is no running process; the X server is not counted\n",
                 given);
    return 0;
  }
  return pid;
}
