// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The Inspector: a small tool window beside the calculator that shows every reading of one
// register's 64 bits at once and follows each change, writes a bit field of A or B, and puts back
// a value A or B held before. It is the calculator's child: the calculator's modal run leaves it
// usable, and it goes with the calculator. It is made when first opened; closed, it is hidden
// and follows nothing, and opens again where it was, with the choices it had. (Made anew at each
// opening, its controls left the style's caches a few kilobytes larger each time.)
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/readings.h"
#include "engine/recent_values.h"
#include "ui/lines_view.h"
#include "ui/register_access.h"

class LayoutPanel;

struct CalcState;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class Inspector : public QDialog {
 public:
  // What the Inspector needs of the calculator it stands beside.
  using Calculator = RegisterAccess;

  // The calculator's window is its parent: it stays usable while that runs, and goes with it.
  Inspector(QWidget& window, Calculator& calculator);
  // Hiding as it goes moves the focus out of a bound's box, which must not reach the calculator
  // that may be going too.
  ~Inspector() override;

  // Shows the register it follows as it is now; costs next to nothing when that is unchanged.
  void Refresh();

  // The size it opens with where the screen has room.
  QSize DefaultSize() const;
  // Lets it be as low as that where a screen is lower than its least height: fewer of its lines
  // show at once, and they scroll.
  void FitHeight(int height);
  // Once the desktop has framed it (its frame is not known before), moves and if need be lowers
  // it so that the frame lies within that area.
  void KeepWithin(const QRect& room);
  // Moves and if need be lowers it so that its frame lies within that area, now.
  void FitWithin(const QRect& room);

  // The row it shows: the active row, or the one it is pinned to.
  int ShownRow() const;
  // Puts the focus in the expression line, as Ctrl+E does; given a row, shows that register first
  // where it shows another.
  void FocusExpression(int row = 0);

  // The controls, for tests that drive it as a user would.
  QComboBox* FollowChoice() const { return m_follow; }
  QLabel* Heading() const { return m_heading; }
  QLineEdit* ExpressionInput() const { return m_expression; }
  // The error or the wrapped note under the expression line; hidden while it has nothing to say.
  QLabel* ExpressionMessage() const { return m_expressionMessage; }
  LinesView* Lines() const { return m_lines; }
  QSpinBox* FieldHigh() const { return m_high; }
  QSpinBox* FieldLow() const { return m_low; }
  QLineEdit* FieldInput() const { return m_fieldInput; }
  QLabel* FieldMessage() const { return m_fieldMessage; }
  LinesView* Recent() const { return m_recent; }
  LayoutPanel* Layouts() const { return m_layouts; }
  // The value shown on the line of that label in that group ("Signed", "8-bit").
  std::string LineValue(const std::string& group, const std::string& label) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLines();
  std::vector<Reading> GroupReadings(int group) const;
  // The value of a line, from its group's readings of the value shown.
  LinesView::SourceText ReadingOf(int line) const;
  void SetMessage(const QString& text);
  // A bound being typed is settled when its box is done with; until then the field is not set.
  void BoundEdited();
  void BoundSettled(QSpinBox* settled);
  void WriteField();
  void CopySelected(bool withLabel) const;
  // The expression's value previewed in the readings, or its error under the line.
  void EvaluateTyped();
  void PutExpression();
  void WalkHistory(int step);
  // A screen reader hears the result, at most once in 300 ms however fast the keys come.
  void Tell(const QString& text);

  Calculator& m_calculator;
  QLineEdit* m_expression = nullptr;
  QLabel* m_expressionMessage = nullptr;
  QWidget* m_messageRoom = nullptr;  // holds the message, as m_headingRoom holds the heading
  QWidget* m_headingRoom = nullptr;
  std::optional<std::uint64_t> m_preview;  // the typed expression's value, not yet put
  std::vector<QString> m_history;          // the expressions put, oldest first
  int m_historyAt = 0;                     // m_history.size(): past the newest
  QTimer m_tellTimer;
  QString m_told;
  QString m_toTell;
  QComboBox* m_follow = nullptr;
  QLabel* m_heading = nullptr;
  LayoutPanel* m_layouts = nullptr;
  int m_linesLeast = 0;         // the readings' least height, as the screen allows it
  bool m_fitWhenGrown = false;  // the fields came into view: the window is to stay on its screen
  LinesView* m_lines = nullptr;
  int m_fieldGroup = 0;  // the bit field's heading
  // Each line's group and place in it (-1 for a heading); a group's readings are worked out when
  // a line of it is wanted, once for each value.
  struct Place {
    int group = -1;
    int index = 0;
  };
  std::vector<Place> m_places;
  mutable std::vector<std::optional<std::vector<Reading>>> m_readings;
  QSpinBox* m_high = nullptr;
  QSpinBox* m_low = nullptr;
  bool m_boundsPending = false;       // a bound's box holds text not yet taken as its value
  std::optional<QRect> m_keepWithin;  // until the window's frame is known
  QLineEdit* m_fieldInput = nullptr;
  QLabel* m_fieldMessage = nullptr;
  QLabel* m_recentHeading = nullptr;
  LinesView* m_recent = nullptr;

  // What the lines show now: nothing is redone while it stays the same.
  struct Shown {
    int row = 0;
    bool active = false;
    std::uint64_t value = 0;
    int high = 0;
    int low = 0;
    bool boundsPending = false;
    std::uint64_t recentNewest = 0;
    std::size_t recentCount = 0;
    bool preview = false;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> m_shown;
  std::vector<RecentValues::Entry> m_recentShown;  // what the recent values' lines show
};
