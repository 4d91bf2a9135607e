// The program's entry. Until the calculator window arrives it opens an empty window of the
// program's title, so that the start-up path can be tried end to end.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("The Vantor Bitmill 64"));
  window.setFixedSize(768, 196);
  window.show();
  return QApplication::exec();
}
