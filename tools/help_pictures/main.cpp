// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
// Draws the help pictures (159 to 171) from the real calculator window: it opens the window
// offscreen, puts the numbers of each picture into it, and cuts out and arranges the pieces.
// Run it twice, at scale 1 and 2, into the picture folder:
//   QT_QPA_PLATFORM=offscreen help_pictures res/pictures
//   QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 help_pictures res/pictures
// With --screenshot FILE it saves the whole window at work instead.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QTextStream>

#include <functional>
#include <map>
#include <memory>

#include "help/help_table.h"
#include "platform/balloon_renderer.h"
#include "platform/kit_style.h"
#include "res/picture_table.h"
#include "res/resource.h"
#include "ui/bitcalc_dlg.h"

namespace {

// Row strips of the window: the letter column, as wide as the bold letters, and the rows of A,
// B and C.
constexpr QRect kLetters(23, 0, 21, 0);
constexpr int kRowTop[] = {65, 91, 130};
constexpr int kRowHeight = 22;

class Window {
 public:
  Window() {
    m_dlg = std::make_unique<CBitCalcDlg>();
    m_dlg->Create();
    m_dlg->show();
    Settle();
  }
  ~Window() { m_dlg->EndDialog(IDCANCEL); }
  CBitCalcDlg& Dialog() { return *m_dlg; }

  void Set(int id, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(m_dlg->ControlWidget(id));
    edit->setFocus();
    edit->setText(QString::fromLatin1(text));
    Settle();
  }
  // Shows a text in a field as a picture of it, without the calculator reading it: a field the
  // calculator fills shows no leading zeros and all 64 bits, where a picture may show six.
  void Show(int id, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(m_dlg->ControlWidget(id));
    const QSignalBlocker quiet(edit);
    edit->setText(QString::fromLatin1(text));
    Settle();
  }
  void Resize(int id, int width) {
    QWidget* control = m_dlg->ControlWidget(id);
    control->resize(width, control->height());
    Settle();
  }
  void Click(int id) {
    static_cast<QAbstractButton*>(m_dlg->ControlWidget(id))->click();
    Settle();
  }
  void Focus(int id) {
    m_dlg->ControlWidget(id)->setFocus();
    Settle();
  }
  // Where nothing has the focus, no caret or selection shows in the pieces.
  void Unfocus() {
    m_dlg->setFocus();
    Settle();
  }
  QPixmap Grab(const QRect& r) { return m_dlg->grab(r); }
  QPixmap Row(int row, int left, int width) {
    return Grab(QRect(left, kRowTop[row], width, kRowHeight));
  }
  QPixmap Letter(int row) {
    return Grab(QRect(kLetters.left(), kRowTop[row], kLetters.width(), kRowHeight));
  }
  QPixmap Control(int id) { return m_dlg->ControlWidget(id)->grab(); }
  QRect Place(int id) { return m_dlg->ControlWidget(id)->geometry(); }
  int TextWidth(int id) {
    const auto* edit = qobject_cast<QLineEdit*>(m_dlg->ControlWidget(id));
    return edit->fontMetrics().horizontalAdvance(edit->text());
  }

 private:
  static void Settle() {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QApplication::sendPostedEvents();
    }
  }
  std::unique_ptr<CBitCalcDlg> m_dlg;
};

class Canvas {
 public:
  Canvas(QSize size, qreal ratio, Window& window) : m_image(size * ratio, QImage::Format_RGB32) {
    m_image.setDevicePixelRatio(ratio);
    m_painter.begin(&m_image);
    // The window's own background under everything.
    const QPixmap ground = window.Grab(QRect(400, 116, 4, 4));
    m_painter.drawTiledPixmap(QRect(QPoint(0, 0), size), ground);
    m_painter.setRenderHint(QPainter::Antialiasing);
  }
  void Put(const QPixmap& piece, int x, int y) { m_painter.drawPixmap(QPoint(x, y), piece); }
  void PutImage(const QImage& piece, int x, int y) { m_painter.drawImage(QPoint(x, y), piece); }
  QPainter& Painter() { return m_painter; }
  QImage Done() {
    m_painter.end();
    return m_image;
  }

 private:
  QImage m_image;
  QPainter m_painter;
};

// The binary digits at the right end of a row, with its letter in front.
constexpr int kBinRight = 590;
void BinaryRow(Canvas& c, Window& w, int row, int digitsWidth, int x, int y) {
  c.Put(w.Letter(row), x, y);
  c.Put(w.Row(row, kBinRight - digitsWidth, digitsWidth), x + kLetters.width(), y);
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
  p.setPen(QPen(colour, 2));
  p.drawLine(from, to);
  const QLineF line(to, from);
  QLineF wing1 = line;
  wing1.setLength(7);
  wing1.setAngle(line.angle() + 28);
  QLineF wing2 = line;
  wing2.setLength(7);
  wing2.setAngle(line.angle() - 28);
  QPainterPath head;
  head.moveTo(to);
  head.lineTo(wing1.p2());
  head.lineTo(wing2.p2());
  head.closeSubpath();
  p.fillPath(head, colour);
}

void MousePointer(QPainter& p, QPointF tip) {
  QPainterPath arrow;
  arrow.moveTo(tip);
  arrow.lineTo(tip + QPointF(0, 15));
  arrow.lineTo(tip + QPointF(4, 11));
  arrow.lineTo(tip + QPointF(7, 17));
  arrow.lineTo(tip + QPointF(9, 16));
  arrow.lineTo(tip + QPointF(6, 10));
  arrow.lineTo(tip + QPointF(11, 10));
  arrow.closeSubpath();
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawPath(arrow);
}

QImage Operation(qreal r, int button, QSize size) {
  Window w;
  w.Set(IDC_A_BIN, "100110");
  w.Set(IDC_B_BIN, "101101");
  w.Click(button);
  w.Unfocus();
  Canvas c(size, r, w);
  for (int row = 0; row < 3; ++row) {
    BinaryRow(c, w, row, size.width() - kLetters.width() - 2, 1, 3 + row * 28);
  }
  return c.Done();
}

QImage Not(qreal r, int row, QSize size) {
  Window w;
  w.Set(row == 0 ? IDC_A_BIN : IDC_B_BIN, "100110");
  w.Unfocus();
  Canvas c(size, r, w);
  const int width = size.width() - kLetters.width() - 2;
  BinaryRow(c, w, row, width, 1, 4);
  const int button = row == 0 ? IDC_A_NOT : IDC_B_NOT;
  const QPixmap face = w.Control(button);
  c.Put(face, (size.width() - w.Place(button).width()) / 2, 38);
  // The six bits inverted, where the calculator would invert all 64.
  w.Show(row == 0 ? IDC_A_BIN : IDC_B_BIN, "011001");
  BinaryRow(c, w, row, width, 1, size.height() - kRowHeight - 4);
  return c.Done();
}

QImage Shift(qreal r, int row, int button, const char* shift, QSize size) {
  Window w;
  w.Set(IDC_SHIFT_VALUE, shift);
  w.Set(row == 0 ? IDC_A_BIN : IDC_B_BIN, "100110");
  w.Unfocus();
  Canvas c(size, r, w);
  // "Shift-Value:" and its field.
  const QRect field = w.Place(IDC_SHIFT_VALUE);
  c.Put(
      w.Grab(QRect(field.left() - 75, field.top() - 2, 75 + field.width() + 2, field.height() + 4)),
      2, 3);
  const int width = size.width() - kLetters.width() - 2;
  BinaryRow(c, w, row, width, 1, 34);
  c.Put(w.Control(button), (size.width() - w.Place(button).width()) / 2, 34 + kRowHeight + 8);
  w.Click(button);
  w.Unfocus();
  BinaryRow(c, w, row, width, 1, size.height() - kRowHeight - 6);
  return c.Done();
}

QImage Leds(qreal r, QSize size) {
  Window w;
  w.Set(IDC_A_HEX, "B56D000000000000");
  w.Unfocus();
  Canvas c(size, r, w);
  c.Put(w.Grab(QRect(0, 0, size.width(), 48)), 0, 4);
  c.Put(w.Grab(QRect(0, 48, size.width(), size.height() - 52)), 0, 52);
  MousePointer(c.Painter(), QPointF(12 * 5 + 6, 4 + 6));
  return c.Done();
}

QImage Input(qreal r, QSize size) {
  Window w;
  w.Set(IDC_A_DEC, "7994");
  w.Unfocus();
  Canvas c(size, r, w);
  // The LEDs of the low bits with their cells, over row A's three fields put side by side.
  c.Put(w.Grab(QRect(768 - size.width(), 0, size.width(), 48)), 0, 0);
  // All the binary digits show, with a little room before them; the decimal field, whose few
  // digits stand at its right, is narrowed to leave the room.
  const QRect hex = w.Place(IDC_A_HEX);
  const int top = 58;
  const int binWidth = w.TextWidth(IDC_A_BIN) + 12;
  const int decWidth = size.width() - binWidth - hex.width() - 4;
  w.Resize(IDC_A_DEC, 23 + decWidth - w.Place(IDC_A_DEC).left());
  c.Put(w.Grab(QRect(23, 50, decWidth, 40)), 0, top);
  c.Put(w.Grab(QRect(kBinRight - binWidth, 50, binWidth, 40)), decWidth, top);
  c.Put(w.Grab(QRect(hex.left(), 50, hex.width() + 2, 40)), size.width() - hex.width() - 2, top);
  Arrow(c.Painter(), QPointF(size.width() - 60, top + 18), QPointF(size.width() - 60, 40),
        QColor(220, 0, 0));
  return c.Done();
}

QImage Result(qreal r, QSize size) {
  Window w;
  w.Set(IDC_A_DEC, "1234");
  w.Set(IDC_B_DEC, "4321");
  w.Click(IDC_OP_XOR);
  w.Unfocus();
  Canvas c(size, r, w);
  c.Put(w.Grab(QRect(768 - size.width(), 0, size.width(), 48)), 0, 0);
  c.Put(w.Grab(QRect(0, 53, size.width(), size.height() - 48)), 0, 48);
  return c.Done();
}

// The OR help shows the picture of OR drawn into the folder in the same run.
QImage Tooltips(qreal r, QSize size, const QString& folder) {
  Window w;
  w.Unfocus();
  Canvas c(size, r, w);
  // The bottom of the window, the operation buttons in it, and the OR help open over OR.
  const int strip = 66;
  c.Put(w.Grab(QRect(0, 196 - strip, size.width(), strip)), 0, size.height() - strip);
  const std::string markup = HelpMarkup(HelpTable()[2]);
  const QRect or_ = w.Place(IDC_OP_OR);
  const QPoint pointAt(or_.center().x(), size.height() - strip + (or_.top() - 130) + 4);
  // The pointer at the balloon's left, unless the balloon would not fit beside it.
  QImage balloon = BalloonRenderer::Image(markup, false, true, folder);
  QSize balloonSize = balloon.deviceIndependentSize().toSize();
  int x = pointAt.x() - 16;
  if (x + balloonSize.width() > size.width()) {
    balloon = BalloonRenderer::Image(markup, false, false, folder);
    balloonSize = balloon.deviceIndependentSize().toSize();
    x = pointAt.x() - (balloonSize.width() - 6 - 16);
  }
  c.PutImage(balloon, x, pointAt.y() - balloonSize.height() + 6);
  MousePointer(c.Painter(), pointAt);
  return c.Done();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setStyle(new KitStyle);
  const QStringList args = QApplication::arguments();
  if (args.size() == 3 && args.at(1) == QStringLiteral("--screenshot")) {
    // The window as a user sees it at work, for the desktop's software centre.
    Window w;
    w.Set(IDC_A_DEC, "48879");
    w.Set(IDC_B_HEX, "FF00");
    w.Click(IDC_OP_AND);
    w.Focus(IDC_A_HEX);
    return w.Grab(QRect(0, 0, 768, 196)).save(args.at(2)) ? 0 : 1;
  }
  if (args.size() == 3 && args.at(1) == QStringLiteral("--inspector")) {
    // The Inspector beside a register at work, for the README.
    Window w;
    w.Set(IDC_A_HEX, "400921FB54442D18");
    Inspector* inspector = w.Dialog().OpenInspector();
    inspector->resize(inspector->DefaultSize());
    for (int i = 0; i < 10; ++i) {
      QApplication::processEvents();
    }
    return inspector->grab().save(args.at(2)) ? 0 : 1;
  }
  if (args.size() != 2) {
    QTextStream(stderr)
        << "usage: help_pictures OUTPUT_FOLDER | --screenshot FILE.png | --inspector FILE.png\n";
    return 2;
  }
  const QString folder = args.at(1);
  const qreal r = app.devicePixelRatio();
  // Each is cut at its size in the table that the tests check the built-in pictures against.
  const std::vector<std::pair<int, std::function<QImage(QSize)>>> pictures{
      {IDB_TIP_AND, [&](QSize size) { return Operation(r, IDC_OP_AND, size); }},
      {IDB_TIP_OR, [&](QSize size) { return Operation(r, IDC_OP_OR, size); }},
      {IDB_TIP_XOR, [&](QSize size) { return Operation(r, IDC_OP_XOR, size); }},
      {IDB_TIP_NOT_A, [&](QSize size) { return Not(r, 0, size); }},
      {IDB_TIP_NOT_B, [&](QSize size) { return Not(r, 1, size); }},
      {IDB_TIP_SHL_A, [&](QSize size) { return Shift(r, 0, IDC_A_SHL, "1", size); }},
      {IDB_TIP_SHL_B, [&](QSize size) { return Shift(r, 1, IDC_B_SHL, "1", size); }},
      {IDB_TIP_SHR_A, [&](QSize size) { return Shift(r, 0, IDC_A_SHR, "2", size); }},
      {IDB_TIP_SHR_B, [&](QSize size) { return Shift(r, 1, IDC_B_SHR, "1", size); }},
      {IDB_TIP_LED, [&](QSize size) { return Leds(r, size); }},
      {IDB_TIP_INPUT, [&](QSize size) { return Input(r, size); }},
      {IDB_TIP_RESULT, [&](QSize size) { return Result(r, size); }},
      {IDB_TIP_TOOLTIPS, [&](QSize size) { return Tooltips(r, size, folder); }},
  };
  bool ok = true;
  const QString suffix = r > 1 ? QStringLiteral("@2x") : QString();
  for (const auto& [id, draw] : pictures) {
    const PictureSize size = PictureSizeOf(id);
    ok &= draw({size.width, size.height})
              .save(QStringLiteral("%1/%2%3.png").arg(folder).arg(id).arg(suffix));
  }
  return ok ? 0 : 1;
}
