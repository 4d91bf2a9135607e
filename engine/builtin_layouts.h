// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The layouts that come with the program, written from the architectures' public manuals.
#pragma once

#include <vector>

#include "engine/layout.h"

// x86 RFLAGS, CR0, CR4 and the 4 KiB page-table entry; AArch64 NZCV and ESR_EL1; the RISC-V
// instruction formats R, I, S, B, U and J; IEEE 754 binary64, binary32 and binary16; Unix st_mode.
const std::vector<Layout>& BuiltInLayouts();
