// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// The help-tip kit: when the balloon of a control's mark-up text shows and when it closes, from
// the input events its window relays; how the balloon looks and how its window shows are not its
// business. A tip shows once the pointer has rested on a registered control, and closes when the
// user moves on, clicks or types.
#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BalloonWindow;
class QWidget;

// Behaviour bits.
constexpr unsigned PPTT_SHOW_AGAIN = 0x01;      // may show again while the pointer stays
constexpr unsigned PPTT_FOLLOW_POINTER = 0x02;  // follows the pointer within the control
constexpr unsigned PPTT_STAY_ON_MOVE = 0x04;    // stays open while the pointer moves within it
constexpr unsigned PPTT_STAY_OVER_TIP = 0x08;   // stays open while the pointer is over the tip
constexpr unsigned PPTT_NO_AUTO_CLOSE = 0x10;   // never closes by itself

// Delay kinds.
constexpr int PPTT_DELAY_AUTOPOP = 2;  // how long a shown tip stays before it closes by itself
constexpr int PPTT_DELAY_INITIAL = 3;  // how long the pointer must rest before a tip shows
constexpr int PPTT_DELAY_FADEIN = 4;   // step time of fading in; 0 shows at once
constexpr int PPTT_DELAY_FADEOUT = 5;  // step time of fading out; 0 hides at once

class CPPToolTip : public QObject {
 public:
  CPPToolTip();
  ~CPPToolTip() override;

  bool CreateTipWindow(QWidget* parent, bool balloon);
  unsigned GetBehaviourFlags() const { return m_behaviour; }
  void SetBehaviourFlags(unsigned flags) { m_behaviour = flags; }
  void SetTipDelay(int kind, int milliseconds);

  void ClearTools();
  // The control shows the text as its tip. With no area (in the control's own coordinates) the
  // whole control is meant, and a second registration of the same control and tool id replaces
  // its text; a widget that stands for two controls carries a tool for each id.
  void RegisterTool(QWidget* control, std::string_view markup, const QRect* area = nullptr,
                    int toolId = 0);
  void RelayMessage(QObject* target, QEvent* event);
  // How the pictures of the tips are told in words; a registered control's accessible
  // description is its tip's text, its pictures told so.
  void SetPictureDescriber(std::function<std::string(int pictureId)> describe) {
    m_describePicture = std::move(describe);
  }

  // What the kit holds and shows, for tests and tools.
  int ToolCount() const { return static_cast<int>(m_tools.size()); }
  const std::string* ToolText(const QWidget* control) const;
  bool IsTipShown() const;
  const std::string& ShownText() const { return m_shownText; }
  QWidget* TipWidget() const;
  // Shows the tip of a control at a point of the screen at once, as after the initial delay.
  void ShowTipAt(QWidget* control, const QPoint& globalPosition);
  void Hide();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  struct Tool {
    QPointer<QWidget> control;
    std::string markup;
    bool wholeControl;
    QRect area;
    int id;
  };

  const Tool* ToolAt(const QPoint& globalPosition) const;
  void OnPointerMove(const QPoint& globalPosition);
  void CloseAndForget();
  bool PointerOverTip(const QPoint& globalPosition) const;

  QPointer<QWidget> m_parent;
  std::unique_ptr<BalloonWindow> m_tip;
  std::vector<Tool> m_tools;
  unsigned m_behaviour = 0;
  int m_autoPop = 5000;
  int m_initial = 500;
  int m_fadeIn = 0;
  int m_fadeOut = 0;
  QBasicTimer m_initialTimer;
  QBasicTimer m_autoPopTimer;
  QBasicTimer m_trackTimer;
  // While a balloon shows: whether a compositor started or stopped under it.
  QBasicTimer m_compositorWatch;
  QPoint m_shownAt;
  QPointer<QWidget> m_pending;   // the control whose initial delay runs
  QPointer<QWidget> m_shownFor;  // the control whose tip is shown
  QPointer<QWidget> m_closedOn;  // a tip closed here; none again until the pointer leaves
  std::string m_shownText;
  std::function<std::string(int)> m_describePicture;
  QPoint m_lastPosition{-1, -1};
  bool m_hasPosition = false;
};
