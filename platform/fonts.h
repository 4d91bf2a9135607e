// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Fonts as the templates and the painted captions name them: a face, a cell height, an average
// character width and a weight, resolved to an installed look-alike and fitted to that width.
// It makes fonts; it draws nothing.
#pragma once

#include <QFont>
#include <QString>

#include <string_view>

// The installed face that stands in for a face the program names.
QString ResolveFontFace(std::string_view face);

struct FontRequest {
  std::string_view face;
  int cellHeight = 0;    // pixels, the whole line of the face; 0 for its own size
  int averageWidth = 0;  // pixels; 0 for the face's own
  int weight = 400;
};

// The average character width a face defines, in parts of its em: the lower-case letters and the
// space, each weighted by how often it occurs in text. A face that stands in for a named one
// without its metrics is fitted to a requested width by it.
qreal WeightedAverageWidth(const QFont& font);

// Makes a field's font narrower, where it must be, so that the widest text the field can hold
// (count times the widest of the digits, in the field's font) shows whole: a stand-in face may
// be wider than the face the template was laid out for, and a line edit would scroll the text's
// start out of sight. The field keeps its place and size.
class QLineEdit;
void FitFieldFont(QLineEdit& field, const QString& digits, int count);

// The font for a description, worked out once and kept for the life of the process: a window
// paints the same few fonts over and over.
const QFont& FontFor(const FontRequest& request);
