// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The processor time a process has used, read from /proc; it does not start or stop anything.
#pragma once

#include <sys/types.h>

// Seconds on the processor of all of the process's threads now running, to the nanosecond where
// the kernel keeps scheduler statistics.
double CpuSeconds(pid_t pid);

// The X server's process id from BITMILL_XSERVER_PID (scripts/bench passes the one it starts),
// or 0 when not given: the frames a window sends are work of the server's too.
pid_t XServerPid();
