#include "platform/tooltip.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/display_tuning.h"
#include "platform/fonts.h"
#include "platform/kit_style.h"
#include "platform/pictures.h"
#include "platform/qt_text.h"

namespace {

constexpr int kMargin = 12;
constexpr int kCorner = 16;  // the ellipse that rounds each corner
constexpr int kPointerWidth = 12;
constexpr int kPointerLength = 16;
constexpr int kPointerInset = 16;
constexpr int kShadow = 6;
constexpr int kRuleSpace = 4;       // above and below a rule
constexpr int kBodyPixels = 13;     // 10 pt at 96 dots per inch
constexpr int kHeadingPixels = 19;  // 14 pt

QFont TipFont(bool heading) {
  QFont font(ResolveFontFace("Verdana"));
  font.setPixelSize(heading ? kHeadingPixels : kBodyPixels);
  font.setBold(heading);
  return font;
}

}  // namespace

// The balloon: the laid-out mark-up inside a rounded body with a pointer and a shadow. Where
// nothing composites the windows, see-through pixels would show as black, so there the window
// takes the balloon's outline as its shape instead and goes without the shadow.
class TipWindow : public QWidget {
 public:
  TipWindow(QWidget* owner, bool shaped)
      // The pointer passes through the balloon to the window beneath, which relays the moves;
      // the kit itself knows when the pointer is over the balloon.
      : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput),
        m_shaped(shaped),
        m_shadow(shaped ? 0 : kShadow) {
    if (!shaped) {
      setAttribute(Qt::WA_TranslucentBackground);
    }
    setAttribute(Qt::WA_ShowWithoutActivating);
    setPalette(FixedPalette());
    setMouseTracking(true);
    setObjectName(QStringLiteral("HelpTip"));
    setAccessibleName(QStringLiteral("Help"));
  }

  // Lays out the text and places the balloon with its pointer at the given point of the screen;
  // forced says which way it points instead of the room on the screen.
  void Prepare(const std::string& markup, const QPoint& pointer,
               std::optional<std::pair<bool, bool>> forced = std::nullopt) {
    m_lines.clear();
    int width = 0;
    int height = 0;
    for (const TipLine& line : ParseTipMarkup(markup)) {
      Line laid{line, {}, 0, 0};
      if (line.rule) {
        laid.height = 2 * kRuleSpace + 1;
      } else {
        int lineHeight = QFontMetrics(TipFont(false)).height();
        for (const TipRun& run : line.runs) {
          Piece piece{run, {}, {}};
          if (run.kind == TipRun::Kind::Picture) {
            if (const Picture picture(run.pictureId); !picture.IsEmpty()) {
              piece.picture = picture.Pixmap();
              piece.size = picture.Size();
            } else {
              piece.run.kind = TipRun::Kind::Text;  // a missing picture shows as its tag
            }
          }
          if (piece.run.kind == TipRun::Kind::Text) {
            const QFontMetrics metrics(TipFont(piece.run.heading));
            piece.size =
                QSize(metrics.horizontalAdvance(FromUtf8(piece.run.text)), metrics.height());
          }
          laid.width += piece.size.width();
          lineHeight = std::max(lineHeight, piece.size.height());
          laid.pieces.push_back(std::move(piece));
        }
        laid.height = lineHeight;
      }
      width = std::max(width, laid.width);
      height += laid.height;
      m_lines.push_back(std::move(laid));
    }
    m_content = QSize(width, height);
    const QSize body(width + 2 * kMargin, height + 2 * kMargin);

    // Below and to the right of the pointer, unless the screen ends there.
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    const QRect room = screen ? screen->availableGeometry()
                              : (QGuiApplication::primaryScreen()
                                     ? QGuiApplication::primaryScreen()->availableGeometry()
                                     : QRect(0, 0, 1920, 1080));
    // Below the pointer the shadow falls under the body; above it, into the pointer's strip.
    m_pointerLeft = pointer.x() - kPointerInset + body.width() + m_shadow <= room.right() + 1;
    m_pointerTop = pointer.y() + kPointerLength + body.height() + m_shadow <= room.bottom() + 1;
    if (forced) {
      m_pointerTop = forced->first;
      m_pointerLeft = forced->second;
    }
    const QSize whole(body.width() + m_shadow,
                      body.height() + kPointerLength + (m_pointerTop ? m_shadow : 0));
    int x =
        m_pointerLeft ? pointer.x() - kPointerInset : pointer.x() - (body.width() - kPointerInset);
    int y = m_pointerTop ? pointer.y() : pointer.y() - (body.height() + kPointerLength);
    if (!forced) {
      // Where neither side has room for the whole balloon, it stays on the screen regardless.
      x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - whole.width()));
      y = std::clamp(y, room.top(), std::max(room.top(), room.bottom() + 1 - whole.height()));
    }
    m_body = QRect(QPoint(0, m_pointerTop ? kPointerLength : 0), body);
    setGeometry(QRect(QPoint(x, y), whole));
    m_outline = Outline();
    if (m_shaped) {
      setMask(m_outline);
    }
    update();
  }

  bool Shaped() const { return m_shaped; }

  // Whether a point of the screen lies on the balloon, its pointer or its body, not the shadow.
  bool Covers(const QPoint& global) const {
    return m_outline.contains(global - geometry().topLeft());
  }

 protected:
  void showEvent(QShowEvent* event) override {
    KeepTransparentForInput(this);
    QWidget::showEvent(event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (m_shaped) {
      // The outline's own edge pixels are the border: a pen would fall partly outside the shape.
      p.fillRect(rect(), palette().color(QPalette::ToolTipText));
      p.setClipRegion(m_outline.intersected(m_outline.translated(1, 0))
                          .intersected(m_outline.translated(-1, 0))
                          .intersected(m_outline.translated(0, 1))
                          .intersected(m_outline.translated(0, -1)));
      p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
      p.setClipping(false);
    } else {
      p.setRenderHint(QPainter::Antialiasing);
      const QPainterPath balloon = BalloonPath();
      p.fillPath(balloon.translated(m_shadow, m_shadow), QColor(0, 0, 0, 70));
      p.fillPath(balloon, palette().color(QPalette::ToolTipBase));
      p.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
      p.drawPath(balloon);
      p.setRenderHint(QPainter::Antialiasing, false);
    }

    int y = m_body.top() + kMargin;
    const int left = m_body.left() + kMargin;
    for (const Line& line : m_lines) {
      if (line.line.rule) {
        QColor colour(QString::fromStdString(line.line.ruleColour));
        p.fillRect(QRect(m_body.left() + 1, y + kRuleSpace, m_body.width() - 2, 1),
                   colour.isValid() ? colour : QColor(Qt::black));
        y += line.height;
        continue;
      }
      int x = left + (line.line.centred ? (m_content.width() - line.width) / 2 : 0);
      for (const Piece& piece : line.pieces) {
        const int top = y + (line.height - piece.size.height());
        if (piece.run.kind == TipRun::Kind::Picture) {
          p.drawPixmap(QRect(QPoint(x, top), piece.size), piece.picture);
        } else {
          const QFont font = TipFont(piece.run.heading);
          p.setFont(font);
          p.setPen(Qt::black);
          p.drawText(QPoint(x, top + QFontMetrics(font).ascent()), FromUtf8(piece.run.text));
        }
        x += piece.size.width();
      }
      y += line.height;
    }
  }

 private:
  struct Piece {
    TipRun run;
    QPixmap picture;
    QSize size;
  };
  struct Line {
    TipLine line;
    std::vector<Piece> pieces;
    int width;
    int height;
  };

  QPainterPath BalloonPath() const {
    QPainterPath body;
    body.addRoundedRect(QRectF(m_body).adjusted(0.5, 0.5, -0.5, -0.5), kCorner / 2.0,
                        kCorner / 2.0);
    const qreal baseStart = m_pointerLeft ? m_body.left() + kPointerInset
                                          : m_body.right() - kPointerInset - kPointerWidth + 1;
    const qreal apexX = m_pointerLeft ? baseStart : baseStart + kPointerWidth;
    const qreal edge = m_pointerTop ? m_body.top() + 1.0 : m_body.bottom() - 0.5;
    const qreal apexY = m_pointerTop ? 0.5 : m_body.bottom() + kPointerLength;
    QPainterPath pointer;
    pointer.moveTo(baseStart, edge);
    pointer.lineTo(apexX, apexY);
    pointer.lineTo(baseStart + kPointerWidth, edge);
    pointer.closeSubpath();
    return body.united(pointer);
  }

  // The pixels the balloon covers, body and pointer, without smoothing.
  QRegion Outline() const {
    QBitmap outline(size());
    outline.fill(Qt::color0);
    QPainter p(&outline);
    p.setPen(Qt::color1);
    p.setBrush(Qt::color1);
    p.drawPath(BalloonPath());
    p.end();
    return QRegion(outline);
  }

  const bool m_shaped;
  const int m_shadow;
  QRegion m_outline;
  std::vector<Line> m_lines;
  QSize m_content;
  QRect m_body;
  bool m_pointerLeft = true;
  bool m_pointerTop = true;
};

CPPToolTip::CPPToolTip() {
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s != Qt::ApplicationActive) {
      CloseAndForget();
    }
  });
}

CPPToolTip::~CPPToolTip() = default;

bool CPPToolTip::CreateTipWindow(QWidget* parent, bool /*balloon*/) {
  m_parent = parent;
  m_tip = std::make_unique<TipWindow>(parent, !DesktopComposites());
  m_tip->hide();
  return true;
}

void CPPToolTip::SetTipDelay(int kind, int milliseconds) {
  const int value = std::max(0, milliseconds);
  switch (kind) {
    case PPTT_DELAY_AUTOPOP:
      m_autoPop = value;
      break;
    case PPTT_DELAY_INITIAL:
      m_initial = value;
      break;
    case PPTT_DELAY_FADEIN:
      m_fadeIn = value;
      break;
    case PPTT_DELAY_FADEOUT:
      m_fadeOut = value;
      break;
    default:
      break;
  }
}

void CPPToolTip::ClearTools() {
  Hide();
  for (const Tool& tool : m_tools) {
    if (tool.control) {
      tool.control->setAccessibleDescription({});
    }
  }
  m_tools.clear();
  m_pending = nullptr;
  m_initialTimer.stop();
}

void CPPToolTip::RegisterTool(QWidget* widget, std::string_view markup, const QRect* area,
                              int toolId) {
  if (!widget) {
    return;
  }
  if (area == nullptr) {
    widget->setAccessibleDescription(FromUtf8(TipPlainText(markup, m_describePicture)));
  }
  for (Tool& tool : m_tools) {
    if (tool.control == widget && tool.wholeControl == (area == nullptr) &&
        (area == nullptr || tool.area == *area)) {
      tool.markup = markup;
      tool.id = toolId;
      return;
    }
  }
  m_tools.push_back({widget, std::string(markup), area == nullptr, area ? *area : QRect{}, toolId});
}

const std::string* CPPToolTip::ToolText(const QWidget* control) const {
  for (const Tool& tool : m_tools) {
    if (tool.control == control) {
      return &tool.markup;
    }
  }
  return nullptr;
}

bool CPPToolTip::IsTipShown() const {
  return m_tip && m_tip->isVisible();
}

QWidget* CPPToolTip::TipWidget() const {
  return m_tip.get();
}

const CPPToolTip::Tool* CPPToolTip::ToolAt(const QPoint& globalPosition) const {
  if (!m_parent) {
    return nullptr;
  }
  // The visible control under the pointer: of two looks on one place, the one that shows.
  QWidget* under = m_parent->childAt(m_parent->mapFromGlobal(globalPosition));
  for (QWidget* w = under; w && w != m_parent; w = w->parentWidget()) {
    for (const Tool& tool : m_tools) {
      if (tool.control != w || !w->isVisible() || !w->isEnabled()) {
        continue;
      }
      if (!tool.wholeControl) {
        const QPoint local = w->mapFromGlobal(globalPosition);
        if (!tool.area.contains(local)) {
          continue;
        }
      }
      return &tool;
    }
  }
  return nullptr;
}

bool CPPToolTip::SamePlace(const QWidget* a, const QWidget* b) {
  // Two looks of one button stand on one place, and to the user they are one control.
  return a && b && (a == b || (a->parentWidget() == b->parentWidget() && a->pos() == b->pos()));
}

bool CPPToolTip::PointerOverTip(const QPoint& globalPosition) const {
  // The pointer is part of the tip: the way from the control to the body leads along it.
  return IsTipShown() && (m_behaviour & PPTT_STAY_OVER_TIP) && m_tip->Covers(globalPosition);
}

void CPPToolTip::RelayMessage(QObject* target, QEvent* event) {
  if (!m_tip) {
    return;
  }
  switch (event->type()) {
    case QEvent::MouseMove:
      OnPointerMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
      CloseAndForget();
      break;
    case QEvent::Leave:
      if (target == m_parent) {
        // Off the window: perhaps onto the part of the balloon that lies beyond it.
        if (PointerOverTip(QCursor::pos())) {
          m_trackTimer.start(100, this);
        } else {
          Hide();
          m_initialTimer.stop();
          m_pending = nullptr;
          m_closedOn = nullptr;
        }
      }
      break;
    default:
      break;
  }
}

void CPPToolTip::OnPointerMove(const QPoint& position) {
  if (m_hasPosition && position == m_lastPosition) {
    return;  // not a move
  }
  m_hasPosition = true;
  m_lastPosition = position;
  m_trackTimer.stop();
  if (PointerOverTip(position)) {
    return;
  }
  const Tool* tool = ToolAt(position);
  QWidget* control = tool ? tool->control.data() : nullptr;

  if (IsTipShown()) {
    const bool sameControl = control && SamePlace(control, m_shownFor);
    if (sameControl && (m_behaviour & PPTT_FOLLOW_POINTER)) {
      m_tip->Prepare(m_shownText, position);
      return;
    }
    if (sameControl && (m_behaviour & PPTT_STAY_ON_MOVE)) {
      return;
    }
    Hide();
  }
  if (!control) {
    m_initialTimer.stop();
    m_pending = nullptr;
    m_closedOn = nullptr;
    return;
  }
  if (!SamePlace(control, m_closedOn)) {
    m_closedOn = nullptr;
  } else if (!(m_behaviour & PPTT_SHOW_AGAIN)) {
    return;  // shown once already while the pointer stayed here
  }
  m_pending = control;
  m_initialTimer.start(std::max(1, m_initial), this);
}

void CPPToolTip::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_initialTimer.timerId()) {
    m_initialTimer.stop();
    const Tool* tool = ToolAt(m_lastPosition);
    if (tool && tool->control == m_pending) {
      ShowTipAt(tool->control, m_lastPosition);
    }
    m_pending = nullptr;
  } else if (event->timerId() == m_trackTimer.timerId()) {
    // The pointer is outside the window; the tip lasts while it stays over the balloon.
    if (!PointerOverTip(QCursor::pos())) {
      m_trackTimer.stop();
      Hide();
      m_closedOn = nullptr;
    }
  } else if (event->timerId() == m_autoPopTimer.timerId()) {
    m_autoPopTimer.stop();
    CloseAndForget();
  }
}

void CPPToolTip::ShowTipAt(QWidget* control, const QPoint& globalPosition) {
  const std::string* text = ToolText(control);
  if (!text || !m_tip) {
    return;
  }
  if (m_tip->Shaped() == DesktopComposites()) {
    // A compositor has started or stopped since the balloon was made.
    m_tip = std::make_unique<TipWindow>(m_parent, !m_tip->Shaped());
  }
  m_shownFor = control;
  m_shownText = *text;
  m_tip->Prepare(m_shownText, globalPosition);
  m_tip->setAccessibleDescription(FromUtf8(TipPlainText(m_shownText, m_describePicture)));
  if (m_fadeIn > 0) {
    // Ten steps from clear to solid.
    m_tip->setWindowOpacity(0.0);
    for (int step = 1; step <= 10; ++step) {
      QTimer::singleShot(step * m_fadeIn, m_tip.get(),
                         [tip = m_tip.get(), step] { tip->setWindowOpacity(step / 10.0); });
    }
  } else {
    m_tip->setWindowOpacity(1.0);
  }
  m_tip->show();
  m_tip->raise();
  if (!(m_behaviour & PPTT_NO_AUTO_CLOSE)) {
    m_autoPopTimer.start(std::max(1, m_autoPop), this);
  }
}

QImage CPPToolTip::RenderBalloon(std::string_view markup, bool pointerTop, bool pointerLeft) {
  TipWindow tip(nullptr, false);
  tip.Prepare(std::string(markup), QPoint(400, 400), std::make_pair(pointerTop, pointerLeft));
  QImage image(tip.size() * tip.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(tip.devicePixelRatioF());
  image.fill(Qt::transparent);
  tip.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

void CPPToolTip::Hide() {
  m_autoPopTimer.stop();
  if (!IsTipShown()) {
    return;
  }
  m_closedOn = m_shownFor;
  m_shownFor = nullptr;
  if (m_fadeOut > 0) {
    TipWindow* tip = m_tip.get();
    for (int step = 1; step <= 10; ++step) {
      QTimer::singleShot(step * m_fadeOut, tip, [tip, step] {
        tip->setWindowOpacity(1.0 - step / 10.0);
        if (step == 10) {
          tip->hide();
        }
      });
    }
  } else {
    m_tip->hide();
  }
}

void CPPToolTip::CloseAndForget() {
  // The control under the pointer shows no tip again until the pointer has left it.
  m_initialTimer.stop();
  QWidget* under = m_pending ? m_pending.data() : m_shownFor.data();
  Hide();
  if (under) {
    m_closedOn = under;
  }
  m_pending = nullptr;
}
