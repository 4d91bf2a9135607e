// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Reads a CMSIS-SVD file, the XML a microcontroller's vendor publishes, into one layout per
// register ("TIMER0.CR"), with what the device and its peripherals give their registers by
// default. A file it must refuse (not XML, a DTD or entity, too large) gives an error naming the
// file and line; what it can only cut (a field outside its register, an array too long) it cuts
// and says so among the warnings.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "engine/layout.h"

struct SvdDevice {
  std::string name;               // the device's name, "ARM_Example"
  std::vector<Layout> registers;  // named PERIPHERAL.REGISTER, or PERIPHERAL.CLUSTER.REGISTER
  std::vector<std::string> warnings;
  std::string error;  // "ARM_Example.svd:12: ..." where the file is refused; then no registers
};

// The largest file it reads.
constexpr qint64 kMaxSvdFileBytes = 64 * 1024 * 1024;

SvdDevice ReadSvdFile(const QString& path);
// The same of a file's bytes; fileName names it in messages and in each layout's source.
SvdDevice ReadSvdBytes(const QByteArray& bytes, const QString& fileName);
