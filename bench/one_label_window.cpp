// The floor for start-up time of a window that shows text: an empty Qt
// window holding one label in the default font, at a fixed place and size
// like every control of the calculator.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("One-label Qt window");
  window.resize(757, 426);
  QLabel label("Reflection - Z - Y", &window);
  label.setGeometry(20, 20, 200, 25);
  window.show();
  return QApplication::exec();
}
