// A bare Qt window, shown and nothing else: the floor for the player's start-up figure.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle(QStringLiteral("BareWindow"));
  w.resize(640, 120);
  w.show();
  return app.exec();
}
