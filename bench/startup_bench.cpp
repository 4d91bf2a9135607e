// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Start-up and idle figures of whole processes under a private X server: from launch to the
// first painted frame, resident memory once the window has settled, and idle processor use.
// The calculator and a bare Qt window with as many widgets take turns, run after run.
//   startup_bench CALCULATOR BARE_WINDOW [RUNS] [OTHER_SCREEN]
// The window opens in the middle of the screen, where the X server leaves the pointer, so the
// idle figure is the one with the pointer resting on the window; given the name of a display
// whose screen the pointer is not on (":99.1" of a server with two screens), the idle figure
// without it follows. With the server's process id in BITMILL_XSERVER_PID, the idle figures count
// the server's work over the same seconds beside the program's: every frame is work of both.
// The programs report their first paint themselves (bench/first_paint_report.cpp). The
// calculator keeps its state in a folder of the benchmark's own, and starts once without a kept
// file and once with one of 16 + 16 recent values, run after run.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cpu_time.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double firstPaintMs = -1;
  double residentMiB = -1;
};

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

double ResidentMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::stod(line.substr(6)) / 1024.0;
    }
  }
  return -1;
}

pid_t Launch(const std::string& program, int* errFd, const char* display = nullptr) {
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    if (display) {
      setenv("DISPLAY", display, 1);
    }
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  *errFd = fds[0];
  return pid;
}

// Reads the child's standard error until its first-paint line or the timeout.
long long FirstPaintNs(int fd, int timeoutMs) {
  std::string seen;
  const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
  fcntl(fd, F_SETFL, O_NONBLOCK);
  while (Clock::now() < until) {
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      seen.append(buffer, static_cast<std::size_t>(n));
      const auto at = seen.find("first-paint-ns ");
      if (at != std::string::npos && seen.find('\n', at) != std::string::npos) {
        return std::stoll(seen.substr(at + 15));
      }
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  return -1;
}

Run Measure(const std::string& program) {
  Run run;
  int fd = -1;
  const long long start = NowNs();
  const pid_t pid = Launch(program, &fd);
  const long long painted = FirstPaintNs(fd, 10000);
  if (painted > 0) {
    run.firstPaintMs = static_cast<double>(painted - start) / 1e6;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // settle
  run.residentMiB = ResidentMiB(pid);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  close(fd);
  return run;
}

// Processor use, in per cent of one core, of a program left alone and of the X server drawing
// for it over the same seconds; the server is 0 when not known.
struct IdleCpu {
  double program = 0;
  double server = 0;
};

IdleCpu IdleCpuPercent(const std::string& program, int seconds, pid_t server,
                       const char* display = nullptr) {
  int fd = -1;
  const pid_t pid = Launch(program, &fd, display);
  FirstPaintNs(fd, 10000);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  const double before = CpuSeconds(pid);
  const double serverBefore = server ? CpuSeconds(server) : 0;
  const long long start = NowNs();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double used = CpuSeconds(pid) - before;
  const double serverUsed = server ? CpuSeconds(server) - serverBefore : 0;
  const double elapsed = static_cast<double>(NowNs() - start) / 1e9;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  close(fd);
  return {100.0 * used / elapsed, 100.0 * serverUsed / elapsed};
}

void ReportIdle(const char* what, const IdleCpu& idle, pid_t server) {
  if (server) {
    std::printf("  %-46s %8.3f %10.3f %10.3f\n", what, idle.program, idle.server,
                idle.program + idle.server);
  } else {
    std::printf("  %-46s %8.3f\n", what, idle.program);
  }
}

void Report(const char* name, std::vector<double> values, const char* unit) {
  std::sort(values.begin(), values.end());
  const double median = values.size() % 2
                            ? values[values.size() / 2]
                            : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
  std::printf("%-28s median %8.2f %s   min %8.2f   max %8.2f   (%zu runs)\n", name, median, unit,
              values.front(), values.back(), values.size());
}

// The kept state of a run that held 16 values in each register, or none, before each start (the
// program writes its file as it ends).
void PrepareKeptFile(const std::string& folder, bool kept) {
  const std::string path = folder + "/state.json";
  std::remove(path.c_str());
  if (!kept) {
    return;
  }
  std::ofstream file(path);
  const auto list = [](std::uint64_t base) {
    std::string text;
    for (std::uint64_t k = 0; k < 16; ++k) {
      char entry[96];
      std::snprintf(entry, sizeof entry, "%s{\"cause\": \"shift left 3\", \"value\": \"%llX\"}",
                    k ? ", " : "", static_cast<unsigned long long>(base + k * 0x10001));
      text += entry;
    }
    return text;
  };
  file << "{\"format\": \"bitmill64 state\", \"version\": 1, \"lastA\": \"DEADBEEF\", "
          "\"lastB\": \"FF\", \"operation\": 0, \"shiftValue\": 1, \"startWithLast\": false, "
          "\"recentA\": ["
       << list(0xFEDCBA9876543210u) << "], \"recentB\": [" << list(0x1000) << "], "
       << "\"inspector\": {\"open\": false, \"shows\": 0}}\n";
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_bench CALCULATOR BARE_WINDOW [RUNS] [OTHER_SCREEN]\n");
    return 2;
  }
  const std::string calculator = argv[1];
  const std::string bare = argv[2];
  const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
  // Never the user's own kept state.
  char folderTemplate[] = "/tmp/bitmill-bench-XXXXXX";
  const char* folder = mkdtemp(folderTemplate);
  if (!folder) {
    std::perror("mkdtemp");
    return 1;
  }
  setenv("BITMILL_STATE_DIR", folder, 1);
  std::vector<double> calcPaint, calcRss, barePaint, bareRss, keptPaint, keptRss;
  for (int i = 0; i < runs; ++i) {
    // Interleaved, so that all three see the same machine, and the two starts of the calculator
    // taking turns after the bare window, which leaves the caches as the other program never
    // does.
    for (const bool kept : {i % 2 == 0, i % 2 != 0}) {
      PrepareKeptFile(folder, kept);
      const Run r = Measure(calculator);
      (kept ? keptPaint : calcPaint).push_back(r.firstPaintMs);
      (kept ? keptRss : calcRss).push_back(r.residentMiB);
    }
    const Run r = Measure(bare);
    barePaint.push_back(r.firstPaintMs);
    bareRss.push_back(r.residentMiB);
  }
  Report("calculator first paint", calcPaint, "ms ");
  Report("bare window first paint", barePaint, "ms ");
  Report("with 16 + 16 kept values", keptPaint, "ms ");
  Report("calculator resident", calcRss, "MiB");
  Report("bare window resident", bareRss, "MiB");
  Report("with 16 + 16 kept values", keptRss, "MiB");
  std::printf("ratios: first paint %.2f, resident memory %.2f\n",
              Median(calcPaint) / Median(barePaint), Median(calcRss) / Median(bareRss));
  std::printf("with a kept file against without: first paint %.3f, resident memory %.3f\n",
              Median(keptPaint) / Median(calcPaint), Median(keptRss) / Median(calcRss));
  PrepareKeptFile(folder, false);
  // The bare window beside the calculator: what the server does for an idle client that draws
  // nothing, so that the calculator's share of it stands out.
  const pid_t server = XServerPid();
  const int seconds = 10;
  char heading[64];
  std::snprintf(heading, sizeof heading, "idle, %% of one core over %d s", seconds);
  std::printf("%-50s%7s%s\n", heading, "program", server ? "   X server   together" : "");
  ReportIdle("calculator, light at 325 ms, pointer on it",
             IdleCpuPercent(calculator, seconds, server), server);
  ReportIdle("bare window, pointer on it", IdleCpuPercent(bare, seconds, server), server);
  if (argc > 4) {
    ReportIdle("calculator, light at 325 ms, pointer elsewhere",
               IdleCpuPercent(calculator, seconds, server, argv[4]), server);
    ReportIdle("bare window, pointer elsewhere", IdleCpuPercent(bare, seconds, server, argv[4]),
               server);
  }
  PrepareKeptFile(folder, false);
  rmdir(folder);
  return 0;
}
