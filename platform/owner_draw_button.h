// The widget behind an owner-drawn button of a template: a push button with no face of its own,
// which asks the object attached to it (CButton::DrawItem) to paint.
#pragma once

#include <QAbstractButton>

class CButton;

class OwnerDrawButton : public QAbstractButton {
  Q_OBJECT

 public:
  OwnerDrawButton(QWidget* parent, int id) : QAbstractButton(parent), m_id(id) {}

  // With an owner the control paints every one of its pixels, so what lies beneath it need not
  // be painted first.
  void SetOwner(CButton* owner) {
    m_owner = owner;
    setAttribute(Qt::WA_OpaquePaintEvent, owner != nullptr);
  }
  CButton* Owner() const { return m_owner; }
  int PaintCount() const { return m_paintCount; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  QSize sizeHint() const override { return size(); }

 private:
  CButton* m_owner = nullptr;
  int m_id;
  int m_paintCount = 0;
};
