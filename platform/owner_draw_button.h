// The widget behind an owner-drawn button of a template: a push button with no face of its own,
// which asks the object attached to it to paint, and tells it before it appears.
#pragma once

#include <QAbstractButton>

#include "platform/win_types.h"

class CDC;
class ControlHost;

// What an owner-drawn control is told when it must paint.
struct DRAWITEMSTRUCT {
  unsigned CtlType = ODT_BUTTON;
  unsigned itemState = 0;  // ODS_* flags
  CDC* pDC = nullptr;
  CRect rcItem;
};

// The object that paints an owner-drawn button (CButton).
class OwnerDraw {
 public:
  virtual void DrawItem(const DRAWITEMSTRUCT& item) = 0;
  // Told before the control appears, and again as it is shown.
  virtual void OnShowWindow(bool show) = 0;

 protected:
  ~OwnerDraw() = default;
};

class OwnerDrawButton : public QAbstractButton {
  Q_OBJECT

 public:
  OwnerDrawButton(QWidget* parent, const ControlHost& host)
      : QAbstractButton(parent), m_host(host) {}

  // With an owner the control paints every one of its pixels, so what lies beneath it need not
  // be painted first.
  void SetOwner(OwnerDraw* owner) {
    m_owner = owner;
    setAttribute(Qt::WA_OpaquePaintEvent, owner != nullptr);
  }
  OwnerDraw* Owner() const { return m_owner; }

  // A button that takes its place on top of its neighbours while still hidden does so without a
  // repaint of its own: its show event finds it on top already.
  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  QSize sizeHint() const override { return size(); }

 private:
  OwnerDraw* m_owner = nullptr;
  const ControlHost& m_host;
};
