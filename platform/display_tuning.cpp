#include "platform/display_tuning.h"

#include <QGuiApplication>
#include <QWidget>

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

bool WindowsCanStayOnTop() {
  return !DisplayTuningEnabled() ||
         !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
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
