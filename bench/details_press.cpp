// A press's time to its drawn results: the main window alone, as it is
// without the details, and with the details window open beside it, both in
// one process, taking turns press after press so that a busy machine slows
// them alike. A press is timed from the button's click until the main
// window has painted and flushed its results, and until every window has
// (the details too). Prints the medians and quartiles of each, and the
// ratios of the medians.
//   details_press [PRESSES]   (default 401; on any platform: offscreen, xcb)

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ui/app_setup.h"
#include "ui/details_link.h"
#include "ui/details_window.h"
#include "ui/form1.h"

namespace {

using rzy::Field;
using rzy::Group;
using rzy::ui::Form1;

// Notes when the main window has painted and flushed: Qt does both in one
// update request.
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  QObject* watched = nullptr;
  qint64 drawnAt = 0;
  QElapsedTimer clock;

  bool notify(QObject* receiver, QEvent* event) override {
    const bool update = receiver == watched && event->type() == QEvent::UpdateRequest;
    const bool handled = QApplication::notify(receiver, event);
    if (update && drawnAt == 0) drawnAt = clock.nsecsElapsed();
    return handled;
  }
};

Application* app = nullptr;

// Two loads in turn, so that every press changes every result.
constexpr const char* kLoads[2][2] = {{"0.5", "30"}, {"0.3", "-60"}};

void Settle() {
  // Paints come as posted events; a second pass takes what the first posted.
  for (int i = 0; i < 2; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

struct Times {
  double main;  // microseconds to the main window's drawn results
  double all;   // to every window's
};

Times Press(Form1& form, int press) {
  form.box(Field::RhoMagIn)->setText(kLoads[press % 2][0]);
  form.box(Field::RhoAngIn)->setText(kLoads[press % 2][1]);
  Settle();
  app->watched = &form;
  app->drawnAt = 0;
  app->clock.start();
  form.button(Group::Reflection)->click();
  Settle();
  const double all = static_cast<double>(app->clock.nsecsElapsed()) / 1000.0;
  app->watched = nullptr;
  return {static_cast<double>(app->drawnAt) / 1000.0, all};
}

struct Spread {
  double low, median, high;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto at = [&](double q) { return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))]; };
  return {at(0.25), at(0.5), at(0.75)};
}

}  // namespace

int main(int argc, char** argv) {
  Application application(argc, argv);
  app = &application;
  rzy::ui::SetUpApplication(application);
  const int presses = argc > 1 ? std::max(11, std::atoi(argv[1])) : 401;

  const std::unique_ptr<Form1> alone = rzy::ui::BuildMainWindow();
  const std::unique_ptr<Form1> beside = rzy::ui::BuildMainWindow();
  alone->move(0, 0);
  beside->move(0, 440);
  alone->show();
  beside->show();
  beside->details()->action()->setChecked(true);
  Settle();

  std::vector<double> aloneMain, aloneAll, besideMain, besideAll;
  for (int press = 0; press < presses; ++press) {
    const Times a = Press(*alone, press);
    const Times b = Press(*beside, press);
    aloneMain.push_back(a.main);
    aloneAll.push_back(a.all);
    besideMain.push_back(b.main);
    besideAll.push_back(b.all);
  }
  std::printf("platform %s, %d presses each, microseconds from the click (quartiles in brackets)\n",
              qPrintable(QGuiApplication::platformName()), presses);
  const auto row = [](const char* what, const std::vector<double>& times) {
    const Spread s = SpreadOf(times);
    std::printf("%-52s %8.1f  [%.1f, %.1f]\n", what, s.median, s.low, s.high);
    return s.median;
  };
  const double a = row("main window alone (today's): its results drawn", aloneMain);
  const double b = row("with the details open: the main window's results drawn", besideMain);
  const double c = row("main window alone: all settled", aloneAll);
  const double d = row("with the details open: the details drawn too", besideAll);
  std::printf("ratio, the main window's results drawn              %8.2f\n", b / a);
  std::printf("ratio, everything drawn                             %8.2f\n", d / c);
  return 0;
}
