// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Takes the place of the desktop's handler of links (xdg-open) in a test: writes the numbers of
// the descriptors it was started with, one a line, to the file that BITMILL_TEST_DESCRIPTORS
// names (all of them or nothing: the list appears whole), and ends.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main() {
  const char* listing = std::getenv("BITMILL_TEST_DESCRIPTORS");
  if (!listing) {
    return 2;
  }
  DIR* open = opendir("/proc/self/fd");
  if (!open) {
    return 3;
  }
  std::string numbers;
  while (const dirent* entry = readdir(open)) {
    if (entry->d_name[0] == '.') {
      continue;
    }
    const int fd = std::atoi(entry->d_name);
    if (fd != dirfd(open)) {  // the one that reads the list
      numbers += std::to_string(fd) + '\n';
    }
  }
  closedir(open);
  const std::string pending = std::string(listing) + ".new";
  FILE* out = std::fopen(pending.c_str(), "w");
  if (!out || std::fputs(numbers.c_str(), out) < 0 || std::fclose(out) != 0) {
    return 4;
  }
  return std::rename(pending.c_str(), listing) == 0 ? 0 : 5;
}
