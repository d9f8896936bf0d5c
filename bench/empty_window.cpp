// The yardstick for start-up time: an empty Qt window, nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Empty Qt window");
  window.resize(757, 426);
  window.show();
  return QApplication::exec();
}
