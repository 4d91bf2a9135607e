// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The dialog templates of the calculator window (102) and the About dialog (100), as data.
#pragma once

#include "platform/dialog_template.h"

extern const DialogTemplate kCalcTemplate;
extern const DialogTemplate kAboutTemplate;
