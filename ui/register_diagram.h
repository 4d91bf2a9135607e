// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// A register drawn as a datasheet draws it: rows of up to 16 bits, highest first, each bit's
// number above its cell and its value in it, the layout's fields as boxes with their names under
// the numbers, and the bits no field names shaded; rows where no field lies are one thin strip
// that gives their value. A click on a bit, or Space on the bit the arrow keys chose, asks for it
// to be toggled.
#pragma once

#include <QStaticText>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct Layout;

class RegisterDiagram : public QWidget {
 public:
  explicit RegisterDiagram(QWidget* parent);

  // Draws the layout's bits of that value; the layout must outlive its showing here. Bits are
  // toggled only where writable.
  void Show(const Layout* layout, std::uint64_t value, bool writable);
  // Told the bit (0 = the lowest) a click or Space toggles.
  void OnToggle(std::function<void(int bit)> toggle) { m_toggle = std::move(toggle); }

  // The bit under a point, or -1 between the cells and on a strip.
  int BitAt(const QPoint& at) const;
  // Where a bit's cell is drawn; empty for a bit of a strip.
  QRect CellOf(int bit) const;
  int CurrentBit() const { return m_current; }
  bool IsSet(int bit) const { return (m_value >> bit) & 1u; }
  bool IsWritable() const { return m_writable; }
  // Asks for a bit to be toggled, as a click on it does, where the register is written.
  void ToggleBit(int bit);
  // What a reader calls a bit: "Bit 5, MODE, bits 6:4".
  QString BitName(int bit) const;
  // The bits drawn in cells, highest first, and a bit's place among them (-1 for none).
  const std::vector<int>& Bits() const { return m_bits; }
  int IndexOfBit(int bit) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Over a bit, the help names its field and says what the field is for.
  bool event(QEvent* event) override;

 private:
  int Width() const;
  int BitsPerRow() const;
  int LeastCellWidth() const;
  int CellWidth() const;
  int RowHeight() const;
  int StripHeight() const;
  // The rows drawn, highest first: whole rows of cells, or a strip for rows where no field lies.
  struct Row {
    int high = 0;
    int low = 0;
    bool strip = false;
    int top = 0;
  };
  void PlaceRows();
  const Row* RowOf(int bit) const;
  // The bit the arrow keys come to, `by` bits on and past the strips; the bit itself at an end.
  int Step(int from, int by) const;
  // The bit itself where it has a cell, else the nearest that has one.
  int Nearest(int bit) const;
  // The field of a bit, or nullptr where none names it.
  const struct LayoutField* FieldOf(int bit) const;
  // A listening reader's focus follows the bit the arrow keys choose, and it is told of each bit
  // that changes.
  void TellCurrent();
  void TellStates(std::uint64_t changed);

  const Layout* m_layout = nullptr;
  std::uint64_t m_value = 0;
  bool m_writable = false;
  int m_current = 0;
  std::vector<Row> m_rows;
  std::array<const LayoutField*, 64> m_fieldOf{};  // the field each bit is in, or null
  std::vector<int> m_bits;                         // the bits drawn in cells, highest first
  std::array<int, 64> m_indexOf{};                 // a bit's place among them, or -1
  mutable int m_leastCell = 0;                     // of the font, worked out once
  std::vector<QStaticText> m_numbers;              // "0" to "63", laid out once in the small font
  QStaticText m_digits[2];
  std::function<void(int bit)> m_toggle;
};
