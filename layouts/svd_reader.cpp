// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "layouts/svd_reader.h"

SvdDevice ReadSvdFile(const QString& path) {
  return ReadSvdBytes(QByteArray(), path);
}

SvdDevice ReadSvdBytes(const QByteArray& bytes, const QString& fileName) {
  static_cast<void>(bytes);
  SvdDevice device;
  device.error = fileName.toStdString() + ": SVD files are not read yet";
  return device;
}
