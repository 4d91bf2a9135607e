// SPDX-FileCopyrightText: 2026 Vantor Software
// SPDX-License-Identifier: LicenseRef-proprietary
#include "platform/display_tuning.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <string>

#if defined(BITMILL_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

bool DisplayTuningEnabled() {
  static const bool enabled = qgetenv("BITMILL_DISPLAY_TUNING") != "off";
  return enabled;
}

}  // namespace

void ConnectApplication(std::optional<QApplication>& app, int& argc, char* argv[]) {
  // X11: the window is small and repaints a few small rectangles many times a second while its
  // light runs. Through X shared memory each such frame first waits for the server to finish
  // reading the one before; sending those few kilobytes over the connection costs the program
  // less, and the server no more. Qt's XCB platform reads the variable once, as it connects.
  // Whoever set it keeps their choice, and the programs started from here (a browser for a link)
  // make their own.
  const bool choose = DisplayTuningEnabled() && !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  if (choose) {
    qputenv("QT_XCB_NO_MITSHM", "1");
  }
  app.emplace(argc, argv);
  if (choose) {
    qunsetenv("QT_XCB_NO_MITSHM");
  }
}

void SetTextInsideFrame(QLineEdit& field, const QString& text) {
  if (!DisplayTuningEnabled() || !field.hasFrame() || !field.isVisible() ||
      !field.updatesEnabled()) {
    field.setText(text);
    return;
  }
  // Qt sets the attribute itself while a widget's updates are disabled. Set around the write
  // alone, it drops the field's repaint of its whole rectangle; setUpdatesEnabled would repaint
  // the whole field again as it ends.
  field.setAttribute(Qt::WA_UpdatesDisabled);
  field.setText(text);
  field.setAttribute(Qt::WA_UpdatesDisabled, false);
  // The line edit clips its text, caret and selection to its rectangle less the style's frame
  // width, which may be narrower than the edge the style draws: a glyph cut at the field's side
  // lies on the edge's inner line, and only what lies outside that rectangle stays as it was.
  const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field);
  field.update(field.rect().adjusted(frame, frame, -frame, -frame));
}

bool PaintStaysInside(QPainter& painter, const QRect& inside) {
  const QPaintEngine* engine = painter.paintEngine();
  if (!DisplayTuningEnabled() || !engine) {
    return false;
  }
  // A widget's painter is clipped to the region its paint event repaints, in the pixels of the
  // device painted on.
  const QRegion painted = engine->systemClip();
  return !painted.isEmpty() &&
         painter.deviceTransform().mapRect(inside).contains(painted.boundingRect());
}

std::optional<int> LineHeightOfFace(int unitsPerEm, int ascent, int descent, int pixels) {
  if (!DisplayTuningEnabled() || unitsPerEm <= 0) {
    return std::nullopt;
  }
  // Qt keeps each in 64ths of a pixel and rounds each to whole pixels on its own.
  const auto scaled = [&](int units) {
    return (qint64{units} * pixels * 64 + unitsPerEm / 2) / unitsPerEm;
  };
  return static_cast<int>((scaled(ascent) + 32) / 64 + (scaled(descent) + 32) / 64);
}

bool EditTakesKey(const QLineEdit& field, const QKeyEvent& key) {
  if (!DisplayTuningEnabled() || field.isReadOnly()) {
    return false;
  }
  // Unmodified, shifted or from the keypad, a character key types and these keys edit or move
  // the caret: whichever standard sequence such a key might also be, the line edit takes it.
  const Qt::KeyboardModifiers modifiers = key.modifiers();
  if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier &&
      modifiers != Qt::KeypadModifier) {
    return false;
  }
  switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
      return true;
    default:
      return key.key() >= Qt::Key_Space && key.key() < Qt::Key_Escape;
  }
}

bool WindowsCanStayOnTop() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool DesktopComposites() {
#if defined(BITMILL_HAVE_XCB) && QT_CONFIG(xcb)
  // X11: a compositing manager owns the selection _NET_WM_CM_Sn of each screen n it composites.
  auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                  ? qApp->nativeInterface<QNativeInterface::QX11Application>()
                  : nullptr;
  if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    for (int screen = 0; screen < screens; ++screen) {
      const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
      // A name never interned has never been owned.
      xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
          connection,
          xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str()),
          nullptr);
      if (!atom) {
        continue;
      }
      const xcb_atom_t selection = atom->atom;
      free(atom);
      if (selection == XCB_ATOM_NONE) {
        continue;
      }
      xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
          connection, xcb_get_selection_owner(connection, selection), nullptr);
      const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
      free(owner);
      if (owned) {
        return true;
      }
    }
    return false;
  }
#endif
  // Wayland compositors, and the desktops of other systems, always blend windows.
  return true;
}

namespace {

// Wayland, under a decoration Qt draws: its maximise button asks the compositor to maximise the
// window, and Qt takes the configured state before the program hears of it. Held to its size by
// a maximum, the window would then show a frame of that size, which a compositor that checks
// (Weston) answers with a protocol error that ends the program. So the window has no maximum
// there: maximised, it takes the size it is given, and once a frame of that size has been
// painted it asks to be normal again, which brings its own size back. Asked any earlier, before
// the compositor has that frame, Weston takes the request for one that changes nothing. Any
// other size it is given (by a drag on its edges, or full screen) it takes back before a frame
// shows, as the protocol allows: only a maximised window must fill the size it is given. Full
// screen is left to the compositor: a kiosk one makes every window full screen, and shows a
// smaller one centred.
class FixedSizeKeeper : public QObject {
 public:
  explicit FixedSizeKeeper(QWidget* window) : QObject(window), m_window(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_window) {
      return false;
    }
    switch (event->type()) {
      case QEvent::WindowStateChange:
        m_maximised = (m_window->windowState() & Qt::WindowMaximized) && m_size.isValid();
        break;
      case QEvent::Paint:
        Paint();
        break;
      case QEvent::Resize:
        Resized();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Paint() {
    if (m_maximised && !m_leaving && m_window->size() != m_size) {
      // This frame is of the maximised size; it reaches the compositor as the paint ends.
      m_leaving = true;
      QMetaObject::invokeMethod(
          this, [this] { m_window->showNormal(); }, Qt::QueuedConnection);
      return;
    }
    if (m_maximised || m_leaving) {
      return;
    }
    // The owner fixes the size (a message box does as it shows): that is the size to keep.
    if (m_window->minimumSize() == m_window->maximumSize()) {
      m_size = m_window->minimumSize();
    }
    // Qt draws the decoration where it leaves the window a frame of its own, and leaves it
    // out for a window made full screen.
    const QWindow* handle = m_window->windowHandle();
    const bool open = m_size.isValid() && handle && !handle->frameMargins().isNull() &&
                      !(m_window->windowState() & Qt::WindowFullScreen);
    const QSize maximum = open ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : m_size;
    if (m_size.isValid() && m_window->maximumSize() != maximum) {
      m_window->setMaximumSize(maximum);
    }
  }

  void Resized() {
    if (!m_size.isValid() || m_window->size() == m_size) {
      m_leaving = false;  // back at its size, once normal again
      return;
    }
    // While maximised, or asking to be normal again, the size is the compositor's.
    if (!m_maximised && !m_leaving) {
      m_window->resize(m_size);
    }
  }

  QWidget* m_window;
  QSize m_size;              // invalid until the window's size is known to be fixed
  bool m_maximised = false;  // as the window was told last
  bool m_leaving = false;    // has asked to be normal again, and is not back at its size yet
};

}  // namespace

void KeepFixedSize(QWidget* window) {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    window->installEventFilter(new FixedSizeKeeper(window));
  }
}

void KeepTransparentForInput(QWidget* window) {
  // Wayland: Qt leaves the surface's input region whole, so a balloon under the pointer would
  // take the pointer from the window beneath it, which then closes the balloon, and would take
  // a click meant for the control beneath. A window's mask there is only its input region, and
  // one that lies off the surface leaves no input at all.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
      window->windowHandle()) {
    window->windowHandle()->setMask(QRegion(-1, -1, 1, 1));
  }
}

QuietShow::QuietShow() = default;
QuietShow::~QuietShow() = default;

void QuietShow::ShowAwayFromPointer(QWidget* control) {
  // X11: when a control appears, Qt works out whether the pointer is now over another control,
  // and asks the server where the pointer is to do so: a round trip for every control shown, a
  // dozen at each step of the running light. Qt leaves the pointer's whereabouts alone while
  // anything holds the pointer, so the control is shown while a stand-in holds it. The stand-in
  // has never been shown, so holding takes nothing from the server.
  if (!DisplayTuningEnabled() || QWidget::mouseGrabber()) {
    control->setVisible(true);
    return;
  }
  if (!m_pointerHolder) {
    m_pointerHolder = std::make_unique<QWidget>();
  }
  m_pointerHolder->grabMouse();
  control->setVisible(true);
  m_pointerHolder->releaseMouse();
}
