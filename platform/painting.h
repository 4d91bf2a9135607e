// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The few drawings the kit's windows and buttons make besides their pictures: a caption's text,
// turned if it runs upwards, the dotted frame of the keyboard focus, and the pushed-in face of a
// button that has no picture yet. It draws; it keeps nothing.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include <string_view>

class QPainter;

// Draws text with its cell's top-left corner at (x, y), turned counter-clockwise by escapement
// tenths of a degree about that corner, over whatever lies beneath.
void DrawCaptionText(QPainter& painter, int x, int y, std::string_view text, const QFont& font,
                     const QColor& color, int escapement = 0);

// The dotted frame that shows where the keyboard focus is: black dots on white, to be seen on
// any picture.
void DrawFocusFrame(QPainter& painter, const QRect& rect);

// The sunken face of a pushed button: dark edges top and left, light ones bottom and right.
void DrawPushedFace(QPainter& painter, const QRect& rect);
